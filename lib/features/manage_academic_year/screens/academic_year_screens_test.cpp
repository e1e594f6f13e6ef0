// The academic-year screens on the app's route table, as a student uses them: the list shows
// each year's dates and opens the form; a new year takes terms only once saved; choosing "Day
// Rotation" brings its fields (the day rule itself is the cubit's test); a term is deleted from
// its sheet only after "Are you sure?".
#include <gtest/gtest.h>

#include "lib/app/app_pages.h"
#include "lib/app/app_theme_view.h"
#include "lib/app/global_repository_fake_testing.h"
#include "lib/app/navigator_registration_testing.h"
#include "lib/features/manage_academic_year/add_update_academic_year_cubit.h"
#include "lib/managers/analytics_service.h"
#include "lib/model/rules/date_formatter_util.h"
#include "lib/network/dio_wrapper.h"
#include "lib/shell/app_cubit.h"
#include "lib/shell/shell_stores_testing.h"
#include "platform/core/service_locator.h"
#include "platform/ui/testing/widget_tester.h"
#include "platform/ui/text.h"
#include "platform/ui/toast.h"

namespace plannora {
namespace academic_year_screens_test {
namespace {

namespace find = ui::find;
using namespace std::chrono_literals;

// One FIXED year, "y1", with one term, "t1". Every call builds a fresh copy, so tests can work out
// the expected labels from it without touching what the repository holds.
AcademicYearModel storedYear() {
  AcademicYearModel year;
  year.id = "y1";
  year.startDate = "2025-09-01T00:00:00.000";
  year.endDate = "2026-06-30T00:00:00.000";
  year.rotationSchedule = rotationScheduleFromWire("FIXED");
  year.noOfWeeks = numberOfDaysFromValue(1);
  year.numberOfDays = numberOfDaysFromValue(1);
  year.startWeek = rotationWeekFromValue("WEEKA");
  year.startDay = rotationDayFromValue("A");
  AcademicYearModel fall;
  fall.id = "t1";
  fall.title = "Fall";
  fall.startDate = "2025-09-01T00:00:00.000";
  fall.endDate = "2025-12-19T00:00:00.000";
  year.terms = {fall};
  return year;
}

// Feeds the list screen. Each call answers with a copy of `years` as it is then, so a test can
// edit the vector and see the change only after a reload.
class YearsRepository final : public testing::FakeGlobalRepository {
 public:
  std::vector<AcademicYearModel> years{storedYear()};
  Task<Result<AcademicYearListingResponseModel>> getAllAcademicYear() override {
    co_return AcademicYearListingResponseModel{.success = true, .data = years};
  }
};

// The year and term requests, recorded; every one succeeds with an empty year.
class RecordingDio final : public IDioWrapper {
 public:
  // One line per request, verb and path only, in the order sent. Bodies are not kept, so tests on
  // this log prove which endpoint was hit, not what was sent to it.
  std::vector<std::string> sent;
  Result<ApiResponse> answer(const std::string& line) {
    sent.push_back(line);
    return ApiResponse{.statusCode = 200, .data = boost::json::value{{"success", true}, {"data", boost::json::object{}}}};
  }
  Task<Result<ApiResponse>> onGet(APIModel a, QueryParameters, std::optional<CancelToken>) override {
    co_return answer("GET " + a.path);
  }
  Task<Result<ApiResponse>> onPost(APIModel a, std::optional<boost::json::value>, QueryParameters,
                                   std::optional<CancelToken>) override {
    co_return answer("POST " + a.path);
  }
  Task<Result<ApiResponse>> onPatch(APIModel a, std::optional<boost::json::value>, QueryParameters) override {
    co_return answer("PATCH " + a.path);
  }
  Task<Result<ApiResponse>> onDelete(APIModel a, std::optional<boost::json::value>) override {
    co_return answer("DELETE " + a.path);
  }
  Task<Result<ApiResponse>> onPostImageData(APIModel a, UploadPictureParams) override { co_return answer("IMAGE " + a.path); }
  Task<Result<ApiResponse>> onPostScheduleImage(APIModel a, std::string) override { co_return answer("SCAN " + a.path); }
  // Bypasses answer(), so downloads leave no line in `sent`.
  Task<Result<std::string>> onDownloadFile(APIModel, QueryParameters) override { co_return std::string(); }
  Task<Result<ApiResponse>> onMockResponse(std::string path) override { co_return answer("MOCK " + path); }
};

// Runs the real routes and theme over fakes. The year list comes from `repository`, while term
// requests reach `dio`, so loading the list adds nothing to the request log.
struct Screens {
  testing::ScopedNavigatorService navigation;
  ui::WidgetTester tester;
  testing::DeviceStores stores;
  std::shared_ptr<YearsRepository> repository = std::make_shared<YearsRepository>();
  std::shared_ptr<RecordingDio> dio = std::make_shared<RecordingDio>();
  std::shared_ptr<AcademicYearNotifier> notifier = std::make_shared<AcademicYearNotifier>();
  std::shared_ptr<AppCubit> app = std::make_shared<AppCubit>(AppCubit::Deps{.preferences = stores.preferences});
  std::shared_ptr<ui::GoRouter> router;

  // `location` is the first route shown. The preferences are set and the services registered
  // before the router and the widgets are built, because the screens find their dependencies
  // through the locator.
  explicit Screens(const char* location) {
    stores.preferences->setVexaIntroSeen(true);
    stores.preferences->setTheme("light");
    sl().registerSingleton<ISharedPreferenceService>(stores.preferences);
    sl().registerSingleton<IGlobalRepository>(repository);
    sl().registerSingleton<IDioWrapper>(dio);
    sl().registerSingleton<IAnalyticsService>(navigation.analytics);
    sl().registerSingleton<AcademicYearNotifier>(notifier);
    sl().registerSingleton<AppCubit>(app);
    app->initInitialThemeState();
    router = AppPages::create(location);
    tester.pumpWidget(AppThemeView{.child = ui::GoRouterView{.router = router}});
    // Tests look for list rows straight after construction, so these frames have to be enough for
    // the first load to be drawn.
    tester.pump();
    tester.pump();
  }
  // Leaving for another route first lets the year screens and their cubits go while their services
  // are still registered. The locator outlives the fixture, so each registration is then undone,
  // in reverse order, or the next test would find this one's objects.
  ~Screens() {
    router->go("/login-screen");
    tester.pumpAndSettle();
    sl().unregister<AppCubit>();
    sl().unregister<AcademicYearNotifier>();
    sl().unregister<IAnalyticsService>();
    sl().unregister<IDioWrapper>();
    sl().unregister<IGlobalRepository>();
    sl().unregister<ISharedPreferenceService>();
  }
  // The first frame handles the tap; the second moves the clock on 600 ms so that a route or sheet
  // it opened has finished sliding in before the test looks or taps again.
  void tapText(const std::string& text) {
    tester.tap(find::text(text));
    tester.pump();
    tester.pump(600ms);
  }
};

// Builds the expected label with the app's own formatter, so the tests do not depend on which date
// format is preferred.
std::string yearRow(const AcademicYearModel& year) {
  return DateFormatterUtil::userPreferDateFormat(year.parsedStartYear()) + " - " +
         DateFormatterUtil::userPreferDateFormat(year.parsedEndYear());
}

TEST(ManageAcademicYearScreen, ListsTheYearsAndANewYearTakesTermsOnlyOnceSaved) {
  Screens s("/manage_academic_year");
  EXPECT_TRUE(s.tester.any(find::text("Academic Years")));
  EXPECT_TRUE(s.tester.any(find::text(yearRow(storedYear()))));

  s.tapText("Add New Academic Year");
  EXPECT_EQ(s.router->location(), "/add_update_academic_year");
  EXPECT_TRUE(s.tester.any(find::text("New Academic Year")));
  EXPECT_TRUE(s.tester.any(find::text("Save")));
  EXPECT_FALSE(s.tester.any(find::text("Delete")));
  // The new year has no id yet for a term to belong to, so the tap must bring the message and no
  // sheet.
  s.tapText("Add New Term");
  EXPECT_TRUE(s.tester.any(find::text("please save academic year first.")));
  EXPECT_FALSE(s.tester.any(find::text("New Term")));
  s.tester.pump(3s);  // the toast goes

  // A new year reloads the list through the notifier.
  s.repository->years.push_back(storedYear());
  s.repository->years.back().id = "y2";
  // Gives y2 a row label of its own. With the copied start date it would read the same as y1's
  // row, and the last check would pass without any reload.
  s.repository->years.back().startDate = "2026-09-01T00:00:00.000";
  // The signal fires while the form still covers the list; popping afterwards only uncovers the
  // result. Nothing else here asks for a reload, so the new row proves that the list listens.
  s.notifier->setValue({});
  s.router->pop();
  s.tester.pump();
  s.tester.pump(400ms);
  EXPECT_TRUE(s.tester.any(find::text(yearRow(s.repository->years.back()))));
}

TEST(AddUpdateAcademicYearScreen, RotationChipsShowTheirOwnFields) {
  Screens s("/manage_academic_year");
  s.tapText("Add New Academic Year");
  // A new form starts as FIXED, which has no rotation fields; this makes the later appearance of
  // "Start Day" meaningful.
  EXPECT_FALSE(s.tester.any(find::text("Start Day")));
  s.tapText("Week Rotation");
  EXPECT_TRUE(s.tester.any(find::text("Number of weeks")));
  EXPECT_TRUE(s.tester.any(find::text("Start Week")));
  s.tapText("Day Rotation");
  EXPECT_TRUE(s.tester.any(find::text("Number of days")));
  EXPECT_TRUE(s.tester.any(find::text("Start Day")));
  EXPECT_TRUE(s.tester.any(find::text("Days")));
  EXPECT_TRUE(s.tester.any(find::text("J")));  // all ten letters, whatever the number of days

  // The chips wrap side by side, so the weekdays show on the first screen; they are picked in
  // turn and a second tap takes one back.
  const auto form = sl().get<AddUpdateAcademicYearCubit>();
  // The taps go through the screen while the result is read from the cubit the route registered,
  // which ties the chips to the state. The second "Fri" undoes the first, leaving Wed, Mon in
  // picking order.
  for (const char* day : {"Wed", "Mon", "Fri", "Fri"}) s.tapText(day);
  std::vector<std::string> picked;
  for (const auto& d : form->state().selectedDays) picked.push_back(d.label);
  EXPECT_EQ(picked, (std::vector<std::string>{"Wed", "Mon"}));
  // The picked chips are drawn picked (white on the accent), the others not.
  auto drawnPicked = [&](const char* day) {
    // Reads the style given to the label itself; a label with no colour set counts as not picked.
    const auto& style = s.tester.widget<ui::Text>(find::text(day)).style;
    return style.color && *style.color == ui::Colors::white;
  };
  EXPECT_TRUE(drawnPicked("Wed"));
  EXPECT_TRUE(drawnPicked("Mon"));
  EXPECT_FALSE(drawnPicked("Fri"));
  s.tester.pump(3s);
}

TEST(AddUpdateAcademicYearScreen, OnceANewYearIsSavedAddNewTermOpensTheTermSheet) {
  Screens s("/manage_academic_year");
  s.tapText("Add New Academic Year");
  ASSERT_TRUE(s.tester.any(find::text("New Academic Year")));
  // What a successful create does: the form now holds the saved year.
  sl().get<AddUpdateAcademicYearCubit>()->setAcademicYearModel(storedYear());
  // One frame is enough for the form to rebuild from the new state, and its title turns from "New
  // Academic Year" to "Edit Academic Year".
  s.tester.pump();
  EXPECT_TRUE(s.tester.any(find::text("Edit Academic Year")));
  s.tapText("Add New Term");
  EXPECT_TRUE(s.tester.any(find::text("New Term")));
  EXPECT_TRUE(s.tester.any(find::text("Term Name")));
  s.tester.pump(3s);
}

TEST(AddUpdateAcademicYearScreen, ATermIsDeletedOnlyAfterConfirmation) {
  Screens s("/manage_academic_year");
  s.tapText(yearRow(storedYear()));
  EXPECT_TRUE(s.tester.any(find::text("Edit Academic Year")));
  EXPECT_TRUE(s.tester.any(find::text("Update")));
  const AcademicYearModel fall = storedYear().terms[0];
  // Must match the term row's text exactly, since it is used both to open the sheet and, at the
  // end, to check that the row has gone.
  const std::string termRow = "Fall : " + DateFormatterUtil::userPreferDateFormat(fall.parsedStartYear()) + " - " +
                              DateFormatterUtil::userPreferDateFormat(fall.parsedEndYear());
  s.tapText(termRow);
  ASSERT_TRUE(s.tester.any(find::text("Edit Term")));

  // The sheet's Delete asks first; "No" keeps the term.
  s.tester.tap(find::text("Delete").last());
  s.tester.pump();
  s.tester.pump(300ms);
  ASSERT_TRUE(s.tester.any(find::text("Are you sure?")));
  s.tapText("No");
  // Neither opening the sheet nor answering "No" may send a request, and the sheet has to stay
  // open for the second try.
  EXPECT_TRUE(s.dio->sent.empty());
  EXPECT_TRUE(s.tester.any(find::text("Edit Term")));

  // The year form under the sheet can show a "Delete" of its own; last() takes the one on top, in
  // the sheet.
  s.tester.tap(find::text("Delete").last());
  s.tester.pump();
  s.tester.pump(300ms);
  s.tapText("Yes");
  // Lets the delete request finish. The frames after it deliver the result to the widgets and give
  // the sheet time to close.
  s.tester.runAsync();
  s.tester.pump();
  s.tester.pump(600ms);
  // The path is the year id followed by the term id. Comparing the whole log also proves that the
  // confirmation sent exactly one request.
  EXPECT_EQ(s.dio->sent, std::vector<std::string>{"DELETE /academic-year/y1/t1"});
  EXPECT_FALSE(s.tester.any(find::text("Edit Term")));
  // The repository still holds Fall, so the missing row shows that the form removed the term from
  // its own state after the sheet reported the delete.
  EXPECT_FALSE(s.tester.any(find::text(termRow)));
}

}  // namespace
}  // namespace academic_year_screens_test
}  // namespace plannora
