// The exam edit screen on the app's route table, as a student uses it: it opens filled from the
// exam, an untouched save sends nothing, the duration stepper stops at its limits, a changed
// note is sent alone, and "Delete" asks first.
#include "lib/features/editors/screens/exam_update_screen.h"

#include <gtest/gtest.h>

#include "lib/app/app_pages.h"
#include "lib/app/app_theme_view.h"
#include "lib/app/global_repository_fake_testing.h"
#include "lib/app/navigator_registration_testing.h"
#include "lib/managers/analytics_service.h"
#include "lib/network/dio_wrapper.h"
#include "lib/shell/app_cubit.h"
#include "lib/shell/shell_stores_testing.h"
#include "platform/core/service_locator.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/testing/widget_tester.h"

namespace plannora {
namespace exam_update_screen_test {
namespace {

namespace find = ui::find;
using namespace std::chrono_literals;

// Takes the place of the network and notes what the screen sends. Query parameters and cancel
// tokens are dropped, so these tests can't check them.
class RecordingDio final : public IDioWrapper {
 public:
  std::vector<std::string> sent;
  std::vector<std::string> bodies;
  // Adds one entry to both lists, so sent[i] and bodies[i] describe the same request; a request
  // without a body adds "". The answer is 200 with success set, which means that the failure
  // toasts can't be reached through this fake.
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
  // The body is ignored, so a deletion that carried one would still be recorded with "".
  Task<Result<ApiResponse>> onDelete(APIModel a, std::optional<boost::json::value>) override {
    co_return answer("DELETE " + a.path);
  }
  Task<Result<ApiResponse>> onPostImageData(APIModel a, UploadPictureParams) override { co_return answer("IMAGE " + a.path); }
  Task<Result<ApiResponse>> onPostScheduleImage(APIModel a, std::string) override { co_return answer("SCAN " + a.path); }
  // The one call that leaves no record: a download would not show up in sent.
  Task<Result<std::string>> onDownloadFile(APIModel, QueryParameters) override { co_return std::string(); }
  Task<Result<ApiResponse>> onMockResponse(std::string path) override { co_return answer("MOCK " + path); }
};

// An in-person exam whose times and duration agree: 09:00 plus 10 minutes is 09:10. Change them
// together, since the stepper test counts down from this 10.
ScheduleItem storedExam() {
  ScheduleItem e;
  e.id = "ex1";
  e.entityType = ScheduleItemType::exam;
  e.subjectId = "m1";
  e.subject.name = "Maths";
  e.startTime = "2025-06-02T09:00:00.000";
  e.endTime = "2025-06-02T09:10:00.000";
  e.metaData.type = AllScheduleTaskType::test;
  e.metaData.mode = inPersonMode();
  e.metaData.module = "Algebra";
  e.metaData.room = "Hall B";
  e.metaData.duration = 10;
  return e;
}

// Runs the real screen inside the app's routes and theme. Members are built in the order of
// declaration, so stores has to stand before app, which takes the preferences from it.
struct EditScreen {
  testing::ScopedNavigatorService navigation;
  ui::WidgetTester tester;
  testing::DeviceStores stores;
  std::shared_ptr<testing::FakeGlobalRepository> repository = std::make_shared<testing::FakeGlobalRepository>();
  std::shared_ptr<RecordingDio> dio = std::make_shared<RecordingDio>();
  std::shared_ptr<AppCubit> app = std::make_shared<AppCubit>(AppCubit::Deps{.preferences = stores.preferences});
  std::shared_ptr<ui::GoRouter> router;

  // The services are registered before the router and the first frame, because widgets look them
  // up in the locator as they are built. The theme preference is likewise written before the app
  // cubit sets up its theme.
  EditScreen() {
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
    // The exam can reach the screen only as a route argument, so the app starts on another page
    // and then goes to the edit page with the exam attached.
    router->go("/update-exam-screen", RouteArguments<ScheduleItem>{.data = storedExam()});
    tester.pump();
    tester.pump();
  }
  // Leaves the exam page first, so its widgets go away while their services can still be found.
  // The services are then taken out in reverse order; the locator is shared, and the next fixture
  // registers the same types again.
  ~EditScreen() {
    router->go("/login-screen");
    tester.pumpAndSettle();
    sl().unregister<AppCubit>();
    sl().unregister<IAnalyticsService>();
    sl().unregister<IDioWrapper>();
    sl().unregister<IGlobalRepository>();
    sl().unregister<ISharedPreferenceService>();
  }
  // The buttons stand at the end of a long form and have to be scrolled into view before they can
  // be tapped.
  void scrollToEnd() {
    tester.scrollToFraction(find::byType<ui::SingleChildScrollView>(), 1.0);
    tester.pump();
  }
  // The first pump handles the tap; the 600 ms after it give a dialog or another animation time to
  // finish before the next step.
  void tap(const ui::Finder& f) {
    tester.tap(f);
    tester.pump();
    tester.pump(600ms);
  }
  void save() {
    scrollToEnd();
    tap(find::text("Update Exam").last());  // the button, below the title
    tester.pump(100ms);
  }
};

TEST(ExamUpdateScreen, AnUntouchedSaveSendsNothing) {
  EditScreen s;
  EXPECT_TRUE(s.tester.any(find::text("Algebra")));
  EXPECT_TRUE(s.tester.any(find::text("10 min")));
  s.save();
  // The text after << is evaluated only when the check fails, that is when sent has an entry, so
  // sent[0] does not read from an empty list.
  EXPECT_TRUE(s.dio->sent.empty()) << s.dio->sent[0];
  // An unchanged exam still ends in the success state, so this toast alone does not prove that a
  // request was made.
  EXPECT_TRUE(s.tester.any(find::text("Successfully updated")));
  s.tester.pump(3s);
}

TEST(ExamUpdateScreen, TheStepperStopsAtFiveMinutesAndAChangeIsSent) {
  EditScreen s;
  // One step is five minutes, so the first tap goes from 10 to 5, which is the lower limit; the
  // second has nowhere to go.
  s.tap(find::bySemanticsLabel("Decrease"));
  EXPECT_TRUE(s.tester.any(find::text("5 min")));
  s.tap(find::bySemanticsLabel("Decrease"));
  EXPECT_TRUE(s.tester.any(find::text("5 min"))) << "minus at the lower limit does nothing";
  s.save();
  // ASSERT and not EXPECT, because the lines below read entry 0 and must not run on an empty list.
  ASSERT_EQ(s.dio->sent.size(), 1u);
  // rfind with position 0 tests for a prefix: only the method is checked here, not the path.
  EXPECT_EQ(s.dio->sent[0].rfind("PATCH ", 0), 0u) << s.dio->sent[0];
  // Compared as text, so the order of the keys counts too. The shorter duration also moves the
  // end: 09:00 plus 5 minutes gives 09:05, while the start stays as it was.
  EXPECT_EQ(s.dio->bodies[0],
            R"({"id":"ex1","entity_type":"EXAM","type":"ONCE","meta_data":{"resit":false,"type":"test",)"
            R"("mode":"inPerson","module":"Algebra","room":"Hall B","duration":5},)"
            R"("start_time":"2025-06-02T09:00:00.000","end_time":"2025-06-02T09:05:00.000","pinned":false})");
  s.tester.pump(3s);
}

TEST(ExamUpdateScreen, DeleteAsksFirst) {
  EditScreen s;
  s.scrollToEnd();
  // This tap may only open the question; the empty list right after it shows that nothing is sent
  // before "Yes".
  s.tap(find::text("Delete"));
  EXPECT_TRUE(s.dio->sent.empty());
  s.tap(find::text("Yes"));
  s.tester.pump(100ms);
  ASSERT_EQ(s.dio->sent.size(), 1u);
  EXPECT_EQ(s.dio->sent[0].rfind("DELETE ", 0), 0u) << s.dio->sent[0];
  EXPECT_TRUE(s.tester.any(find::text("Exam removed")));
  s.tester.pump(3s);
}

}  // namespace
}  // namespace exam_update_screen_test
}  // namespace plannora
