// The task edit screen on the app's route table, as a student uses it: a whole weekly series
// opens with the repeat panel holding its days, an untouched series update sends no days, one
// occurrence shows only its time, and "Delete" warns about the subtasks before removing.
#include "lib/features/editors/screens/update_task_screen.h"

#include <gtest/gtest.h>

#include "lib/app/app_pages.h"
#include "lib/app/app_theme_view.h"
#include "lib/app/global_repository_fake_testing.h"
#include "lib/app/navigator_registration_testing.h"
#include "lib/features/editors/widgets/repeat_setting_content.h"
#include "lib/managers/analytics_service.h"
#include "lib/network/dio_wrapper.h"
#include "lib/shell/app_cubit.h"
#include "lib/shell/shell_stores_testing.h"
#include "platform/core/service_locator.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/testing/widget_tester.h"

namespace plannora {
namespace update_task_screen_test {
namespace {

namespace find = ui::find;
using namespace std::chrono_literals;

// Takes the place of the network so a test can read back what the screen sent. Requests are logged
// as a verb and a path and answered at once with status 200, so no failure path can be tested
// through it. A file download is the exception: it yields an empty string and leaves no entry.
class RecordingDio final : public IDioWrapper {
 public:
  // Grows in step with bodies: bodies[i] belongs to sent[i], and a request logged without a body
  // puts an empty string there.
  std::vector<std::string> sent;
  std::vector<std::string> bodies;
  // Logs first, then returns a success envelope whose data is an empty object, so a caller can't
  // rely on fields coming back from the server.
  Result<ApiResponse> answer(const std::string& line, const std::optional<boost::json::value>& body = std::nullopt) {
    sent.push_back(line);
    bodies.push_back(body ? boost::json::serialize(*body) : "");
    return ApiResponse{.statusCode = 200, .data = boost::json::value{{"success", true}, {"data", boost::json::object{}}}};
  }
  Task<Result<ApiResponse>> onGet(APIModel a, QueryParameters, std::optional<CancelToken>) override {
    co_return answer("GET " + a.path);
  }
  Task<Result<ApiResponse>> onPost(APIModel a, std::optional<boost::json::value> body, QueryParameters,
                                   std::optional<CancelToken>) override {
    co_return answer("POST " + a.path, body);
  }
  Task<Result<ApiResponse>> onPatch(APIModel a, std::optional<boost::json::value> body, QueryParameters) override {
    co_return answer("PATCH " + a.path, body);
  }
  // The body of a delete is not passed on to the log, so bodies holds an empty string for it even
  // when the caller sent one.
  Task<Result<ApiResponse>> onDelete(APIModel a, std::optional<boost::json::value>) override {
    co_return answer("DELETE " + a.path);
  }
  Task<Result<ApiResponse>> onPostImageData(APIModel a, UploadPictureParams) override { co_return answer("IMAGE " + a.path); }
  Task<Result<ApiResponse>> onPostScheduleImage(APIModel a, std::string) override { co_return answer("SCAN " + a.path); }
  Task<Result<std::string>> onDownloadFile(APIModel, QueryParameters) override { co_return std::string(); }
  Task<Result<ApiResponse>> onMockResponse(std::string path) override { co_return answer("MOCK " + path); }
};

// An occurrence (12 March, 09:00) of a weekly series on Monday and Wednesday, 1 March - 30 June.
ScheduleItem weeklyOccurrence() {
  ScheduleItem e;
  e.id = "occ1";
  e.scheduleId = "ser1";
  e.entityType = ScheduleItemType::task;
  e.subjectId = "sub1";
  e.subject.name = "History";
  e.subject.color = "#aa0000";
  e.metaData.title = "Read";
  e.occurrenceModel = generalOccurrenceList()[1];
  e.type = "WEEKLY";
  e.days = {dayOfWeekFromWire("MON"), dayOfWeekFromWire("WED")};
  // 12 March 2025 is a Wednesday, so the occurrence fits the days above. Start and end are the
  // same moment: the task has a time but no length.
  e.startTime = "2025-03-12T09:00:00.000";
  e.endTime = "2025-03-12T09:00:00.000";
  e.taskHasTime = true;
  // The first test looks for this date in the panel as "Sat, 1 Mar 2025"; change both together.
  e.reoccuranceStart = "2025-03-01T00:00:00.000";
  e.reoccuranceEnd = "2025-06-30T00:00:00.000";
  return e;
}

// Runs the real route table over fake stores, repository and network. Members are built from top
// to bottom, and app needs stores.preferences, so stores has to stay above it.
struct EditScreen {
  testing::ScopedNavigatorService navigation;
  ui::WidgetTester tester;
  testing::DeviceStores stores;
  std::shared_ptr<testing::FakeGlobalRepository> repository = std::make_shared<testing::FakeGlobalRepository>();
  std::shared_ptr<RecordingDio> dio = std::make_shared<RecordingDio>();
  std::shared_ptr<AppCubit> app = std::make_shared<AppCubit>(AppCubit::Deps{.preferences = stores.preferences});
  std::shared_ptr<ui::GoRouter> router;

  // The flag picks the mode under test: true edits the single occurrence, false the whole series.
  // Preferences are filled and services registered before the router and the first widget exist,
  // because screens look services up in the locator as they are created.
  explicit EditScreen(bool thisOccurrenceOnly) {
    stores.preferences->setVexaIntroSeen(true);
    stores.preferences->setTheme("light");
    sl().registerSingleton<ISharedPreferenceService>(stores.preferences);
    sl().registerSingleton<IGlobalRepository>(repository);
    sl().registerSingleton<IDioWrapper>(dio);
    sl().registerSingleton<IAnalyticsService>(navigation.analytics);
    sl().registerSingleton<AppCubit>(app);
    app->initInitialThemeState();
    router = AppPages::create("/login-screen");
    tester.pumpWidget(AppThemeView{.child = ui::GoRouterView{.router = router}});
    tester.pump();
    // The form is reached by navigation from the login page, so it gets its arguments through the
    // route, as in the app.
    router->go("/update-task-screen",
               UpdateScheduleScreenRouteArguments{.scheduleItem = weeklyOccurrence(), .thisOccurrenceOnly = thisOccurrenceOnly});
    tester.pump();
    tester.pump();
  }
  // Leaves the form first, so its state is disposed while the services are still registered.
  // Unregistering then clears the global locator for the next test's fixture, which registers the
  // same types again.
  ~EditScreen() {
    router->go("/login-screen");
    tester.pumpAndSettle();
    sl().unregister<AppCubit>();
    sl().unregister<IAnalyticsService>();
    sl().unregister<IDioWrapper>();
    sl().unregister<IGlobalRepository>();
    sl().unregister<ISharedPreferenceService>();
  }
  void scrollToEnd() {
    // The last scroll view is taken because the page may hold more than one; the buttons sit at
    // the end of the form.
    tester.scrollToFraction(find::byType<ui::SingleChildScrollView>().last(), 1.0);
    tester.pump();
  }
  // Takes the last match, since a text can appear twice, as "Update Task" does in title and
  // button. The 600 ms pump moves the clock on so that what the tap opened, such as the delete
  // dialog, can be found next.
  void tapText(const std::string& text) {
    tester.tap(find::text(text).last());
    tester.pump();
    tester.pump(600ms);
  }
};

TEST(UpdateTaskScreen, AWholeSeriesOpensInTheRepeatPanel) {
  EditScreen s(false);
  EXPECT_TRUE(s.tester.any(find::text("Update Task")));
  EXPECT_TRUE(s.tester.any(find::text("Read")));
  EXPECT_TRUE(s.tester.any(find::text("FREQUENCY")));
  EXPECT_TRUE(s.tester.any(find::text("REPEAT ON")));
  EXPECT_TRUE(s.tester.any(find::text("Sat, 1 Mar 2025")));
  EXPECT_FALSE(s.tester.any(find::text("DUE DATE"))) << "a repeating task has no due date field";
}

TEST(UpdateTaskScreen, AnUntouchedSeriesSendsNoDaysAndGoesBack) {
  EditScreen s(false);
  s.scrollToEnd();
  s.tester.tap(find::text("Update Task").last());  // the button, below the title
  s.tester.pump();
  s.tester.pump(100ms);
  ASSERT_EQ(s.dio->sent.size(), 1u) << (s.dio->sent.empty() ? "" : s.dio->sent[0]);
  // rfind with position 0 can only match at the start, so a result of 0 means the line begins with
  // "PATCH ".
  EXPECT_EQ(s.dio->sent[0].rfind("PATCH ", 0), 0u) << s.dio->sent[0];
  EXPECT_NE(s.dio->sent[0].find("ser1"), std::string::npos) << "the series is updated";
  EXPECT_EQ(s.dio->bodies[0].find("\"days\""), std::string::npos) << s.dio->bodies[0];
  EXPECT_TRUE(s.tester.any(find::text("Successfully updated")));
  // Lets three more seconds pass before the fixture is torn down, giving the toast time to run
  // out.
  s.tester.pump(3s);
}

TEST(UpdateTaskScreen, OneOccurrenceShowsOnlyItsTime) {
  EditScreen s(true);
  EXPECT_TRUE(s.tester.any(find::text("TIME")));
  EXPECT_FALSE(s.tester.any(find::text("FREQUENCY")));
  EXPECT_FALSE(s.tester.any(find::byType<RepeatSettingContent>()));
}

TEST(UpdateTaskScreen, DeleteWarnsAboutTheSubtasks) {
  EditScreen s(true);
  s.scrollToEnd();
  s.tapText("Delete");
  EXPECT_TRUE(s.tester.any(find::text("Note: Deleting task will delete associated subtasks as well.")));
  // Opening the dialog must not send anything; the request may only follow "Yes".
  EXPECT_TRUE(s.dio->sent.empty());
  s.tapText("Yes");
  s.tester.pump(100ms);
  ASSERT_EQ(s.dio->sent.size(), 1u);
  EXPECT_EQ(s.dio->sent[0].rfind("DELETE ", 0), 0u) << s.dio->sent[0];
  // The fixture has two ids, "occ1" for the occurrence and "ser1" for the series, so finding the
  // first shows which one the request names.
  EXPECT_NE(s.dio->sent[0].find("occ1"), std::string::npos) << "only the occurrence goes";
  EXPECT_TRUE(s.tester.any(find::text("Schedule removed")));
  s.tester.pump(3s);
}

}  // namespace
}  // namespace update_task_screen_test
}  // namespace plannora
