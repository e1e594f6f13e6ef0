// The holiday edit screen on the app's route table, as a student uses it: it opens filled from
// the holiday with the preset its length matches, the break's name in its labels, an update
// sends the holiday back, and "Delete" asks first.
#include "lib/features/editors/screens/update_holiday_edit_screen.h"

#include "lib/features/editors/widgets/holiday_date_picker.h"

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
namespace update_holiday_edit_screen_test {
namespace {

namespace find = ui::find;
using namespace std::chrono_literals;

// Stands in for the network: it notes each request and answers it with success. Entry i of sent
// belongs to entry i of bodies, so a test can check a request's line and its payload together.
class RecordingDio final : public IDioWrapper {
 public:
  std::vector<std::string> sent;
  std::vector<std::string> bodies;
  Result<ApiResponse> answer(const std::string& line, const std::optional<boost::json::value>& body = std::nullopt) {
    sent.push_back(line);
    // A request without a body still adds an empty string, which keeps both lists the same length.
    bodies.push_back(body ? boost::json::serialize(*body) : "");
    // The reply is a success with an empty data object, so these tests follow the paths after a
    // request that worked.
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
  // The body of a delete is not passed on, so its entry in bodies is empty even if one was sent.
  Task<Result<ApiResponse>> onDelete(APIModel a, std::optional<boost::json::value>) override {
    co_return answer("DELETE " + a.path);
  }
  Task<Result<ApiResponse>> onPostImageData(APIModel a, UploadPictureParams) override { co_return answer("IMAGE " + a.path); }
  Task<Result<ApiResponse>> onPostScheduleImage(APIModel a, std::string) override { co_return answer("SCAN " + a.path); }
  // The one call that leaves no trace in sent; it just yields an empty string.
  Task<Result<std::string>> onDownloadFile(APIModel, QueryParameters) override { co_return std::string(); }
  Task<Result<ApiResponse>> onMockResponse(std::string path) override { co_return answer("MOCK " + path); }
};

// Runs from the start of 14 April to the last second of 20 April, seven days with both ends
// counted, which is why the picker should open on its one-week preset.
ScheduleItem weekHoliday() {
  ScheduleItem e;
  e.id = "h1";
  e.entityType = ScheduleItemType::holiday;
  e.startTime = "2025-04-14T00:00:00.000";
  e.endTime = "2025-04-20T23:59:59.000";
  e.metaData.name = "Easter";
  e.metaData.details = "family";
  return e;
}

// Builds the app around the edit screen for one test. The member order matters: app is constructed
// from stores.preferences, so stores has to be declared before it.
struct EditScreen {
  testing::ScopedNavigatorService navigation;
  ui::WidgetTester tester;
  testing::DeviceStores stores;
  std::shared_ptr<testing::FakeGlobalRepository> repository = std::make_shared<testing::FakeGlobalRepository>();
  std::shared_ptr<RecordingDio> dio = std::make_shared<RecordingDio>();
  std::shared_ptr<AppCubit> app = std::make_shared<AppCubit>(AppCubit::Deps{.preferences = stores.preferences});
  std::shared_ptr<ui::GoRouter> router;

  EditScreen() {
    // The preferences and the registrations come before the theme is initialised and the first
    // frame is pumped, since the app reads them from there on.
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
    // The break's name travels in the arguments, so the expected labels do not depend on a
    // settings notifier, which this harness does not register itself.
    router->go("/update-holiday-edit-screen",
               UpdateScheduleScreenRouteArguments{.scheduleItem = weekHoliday(), .text = "Vacation"});
    tester.pump();
    tester.pump();
  }
  ~EditScreen() {
    // Goes to another route first, so the edit page is disposed while its services still exist.
    // They are then unregistered in the reverse order of their registration, leaving the locator
    // free for the next test.
    router->go("/login-screen");
    tester.pumpAndSettle();
    sl().unregister<AppCubit>();
    sl().unregister<IAnalyticsService>();
    sl().unregister<IDioWrapper>();
    sl().unregister<IGlobalRepository>();
    sl().unregister<ISharedPreferenceService>();
  }
  // Reads the preset from the picker's state object, as the chosen mode is not plain from the
  // texts on screen.
  DatePicker pickerMode() {
    return tester.state<HolidayDatePickerState>(find::byType<HolidayDatePicker>()).range().mode;
  }
  // The buttons sit at the end of the form, so a test scrolls there before tapping them.
  void scrollToEnd() {
    tester.scrollToFraction(find::byType<ui::SingleChildScrollView>(), 1.0);
    tester.pump();
  }
  void tapText(const std::string& text) {
    tester.tap(find::text(text));
    tester.pump();
    // The extra time lets a dialog opened by the tap settle before the next tap looks for its
    // buttons.
    tester.pump(600ms);
  }
};

TEST(UpdateHolidayEditScreen, OpensFilledWithTheBreaksNameAndItsPreset) {
  EditScreen s;
  EXPECT_TRUE(s.tester.any(find::text("Update Vacation")));
  EXPECT_TRUE(s.tester.any(find::text("7 school days")));
  EXPECT_TRUE(s.tester.any(find::text("Easter")));
  EXPECT_EQ(s.pickerMode(), DatePicker::oneWeek);
  // Choosing "Custom" changes the mode but not the dates, so the count has to stay at seven.
  s.tapText("Custom");
  EXPECT_EQ(s.pickerMode(), DatePicker::custom);
  EXPECT_TRUE(s.tester.any(find::text("7 school days")));
}

TEST(UpdateHolidayEditScreen, UpdateSendsTheHolidayBack) {
  EditScreen s;
  s.scrollToEnd();
  s.tester.tap(find::text("Update Vacation").last());  // the button, below the title
  s.tester.pump();
  s.tester.pump(100ms);
  // An assertion, not an expectation, because the lines after it read the first entry and must not
  // run on an empty list.
  ASSERT_EQ(s.dio->sent.size(), 1u) << (s.dio->sent.empty() ? "" : s.dio->sent[0]);
  // Searching backwards from position 0 can match only at the start, so this is a "starts with"
  // check.
  EXPECT_EQ(s.dio->sent[0].rfind("PATCH ", 0), 0u) << s.dio->sent[0];
  EXPECT_NE(s.dio->sent[0].find("h1"), std::string::npos);
  // Compared as a whole string: an untouched holiday has to go back with its name, notes and times
  // unchanged, and an extra or reordered field fails the test.
  EXPECT_EQ(s.dio->bodies[0],
            R"({"type":"ONCE","entity_type":"HOLIDAY","meta_data":{"name":"Easter","details":"family"},)"
            R"("start_time":"2025-04-14T00:00:00.000","end_time":"2025-04-20T23:59:59.000"})");
  EXPECT_TRUE(s.tester.any(find::text("Successfully updated")));
  s.tester.pump(3s);
}

TEST(UpdateHolidayEditScreen, DeleteAsksFirst) {
  EditScreen s;
  s.scrollToEnd();
  s.tapText("Delete");
  // Opening the dialog must not send anything; the request follows only after "Yes".
  EXPECT_TRUE(s.dio->sent.empty());
  s.tapText("Yes");
  s.tester.pump(100ms);
  ASSERT_EQ(s.dio->sent.size(), 1u);
  EXPECT_EQ(s.dio->sent[0].rfind("DELETE ", 0), 0u) << s.dio->sent[0];
  EXPECT_TRUE(s.tester.any(find::text("Holiday removed")));
  s.tester.pump(3s);
}

}  // namespace
}  // namespace update_holiday_edit_screen_test
}  // namespace plannora
