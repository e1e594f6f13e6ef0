// The class edit screen on the app's route table, as a student uses it: it opens filled from
// the class, a changed room of one occurrence is sent alone to that occurrence, the editor closes
// only its own route, "Delete" asks first and removes the series, and a rotating class gets a
// new time through the "New Time" sheet.
#include "lib/features/schedule/class_update/update_class_screen.h"

#include <gtest/gtest.h>

#include "lib/app/app_pages.h"
#include "lib/app/app_theme_view.h"
#include "lib/app/global_repository_fake_testing.h"
#include "lib/app/navigator_registration_testing.h"
#include "lib/entries/entry_service_testing.h"
#include "lib/features/schedule/academic_year_picker/term_selection_bottom_sheet.h"
#include "lib/managers/analytics_service.h"
#include "lib/shell/app_cubit.h"
#include "lib/shell/shell_stores_testing.h"
#include "platform/core/service_locator.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/testing/widget_tester.h"

namespace plannora {
namespace update_class_screen_test {
namespace {

namespace find = ui::find;
using namespace std::chrono_literals;

// Gives a time of day a fixed local date, so at(9) is 09:00 on 1 January 2025 whatever day the
// tests run.
DateTime at(int hour, int minute = 0) { return DateTime::local(2025, 1, 1, hour, minute); }

// Builds a one-hour Biology class, 09:00 to 10:00 on Monday 1 September 2025. `kind` and `type`
// are set independently, so callers must pass a pair that fits: repeating goes with WEEKLY, for
// which the form shows REPEAT ON, and with WEEKLY_V2, for which it shows numbered time slots. If
// no list entry matched `kind`, occurrenceModel would keep its default.
ScheduleItem storedClass(GeneralOccurrenceListEnum kind, const std::string& type) {
  ScheduleItem e;
  e.id = "occ-1";
  e.scheduleId = "sch-1";
  e.entityType = ScheduleItemType::subject;
  e.subjectId = "s1";
  e.subject = {"Biology", "#112233", ""};
  e.startTime = "2025-09-01T09:00:00.000";
  e.endTime = "2025-09-01T10:00:00.000";
  e.type = type;
  for (const auto& o : generalOccurrenceList())
    if (o.value == kind) e.occurrenceModel = o;
  e.metaData.mode = inPersonMode();
  e.metaData.module = "Cells";
  e.metaData.room = "Lab 1";
  return e;
}

// Answers the year request with one year holding one term. Both start in September 2025 but end
// apart, June against December, so their rows in the term sheet show different ranges, and the
// separate ids y1 and t1 let a test check which id went into which request field.
class YearsRepository final : public testing::FakeGlobalRepository {
 public:
  Task<Result<AcademicYearListingResponseModel>> getAllAcademicYear() override {
    AcademicYearModel autumn{.id = "t1", .endDate = "2025-12-19T00:00:00.000", .startDate = "2025-09-01T00:00:00.000",
                             .title = "Autumn"};
    AcademicYearModel year{.id = "y1", .terms = {autumn}, .endDate = "2026-06-30T00:00:00.000",
                           .startDate = "2025-09-01T00:00:00.000", .title = "Year 10"};
    co_return AcademicYearListingResponseModel{.success = true, .data = {year}};
  }
};

// Runs the app's route table over faked services, with the editor pushed on top of the login page.
// Members are built in declaration order and `app` takes its preferences from `stores`, so
// `stores` has to stay above it. `dio` is a member so that a test can script its answer and read
// the calls it recorded.
struct EditScreen {
  testing::ScopedNavigatorService navigation;
  ui::WidgetTester tester;
  testing::DeviceStores stores;
  std::shared_ptr<YearsRepository> repository = std::make_shared<YearsRepository>();
  std::shared_ptr<testing::RecordingDioWrapper> dio = std::make_shared<testing::RecordingDioWrapper>();
  std::shared_ptr<SettingsDataNotifier> settings = std::make_shared<SettingsDataNotifier>();
  std::shared_ptr<AppCubit> app = std::make_shared<AppCubit>(AppCubit::Deps{.preferences = stores.preferences});
  std::shared_ptr<ui::GoRouter> router;

  // Registers the services before the route opens, since the editor's scope consults the locator
  // at that moment: with no IGlobalRepository there it would not add GetAcademicYearUseCase.
  // `single` becomes thisOccurrenceOnly, while `rotation` goes into the user's settings, not into
  // the entry.
  explicit EditScreen(const ScheduleItem& entry, bool single, RotationScheduleTypeEnum rotation = RotationScheduleTypeEnum::none) {
    stores.preferences->setVexaIntroSeen(true);
    stores.preferences->setTheme("light");
    GlobalSettingsData s;
    s.rotationSchedule = {"", rotation};
    s.defaultTime = at(9);
    s.duration = {"", 60};
    settings->setValue(s);
    sl().registerSingleton<ISharedPreferenceService>(stores.preferences);
    sl().registerSingleton<IGlobalRepository>(repository);
    sl().registerSingleton<IDioWrapper>(dio);
    sl().registerSingleton<SettingsDataNotifier>(settings);
    sl().registerSingleton<IAnalyticsService>(navigation.analytics);
    sl().registerSingleton<AppCubit>(app);
    app->initInitialThemeState();
    router = AppPages::create("/login-screen");
    tester.pumpWidget(AppThemeView{.child = ui::GoRouterView{.router = router}});
    tester.pump();
    // Using push rather than go keeps the login page underneath, which is the location the tests
    // expect once the editor has closed itself.
    auto opened = router->push("/update-class-screen-route",
                               UpdateScheduleScreenRouteArguments{.scheduleItem = entry, .thisOccurrenceOnly = single, .text = "Class"});
    tester.pump();
    // The pump before this one builds the pushed page; this one moves the clock on so that the
    // transition can finish before a test looks for anything.
    tester.pump(600ms);
  }
  ~EditScreen() {
    // Leaves the editor while the services are still registered, so that its scope is torn down
    // with them in place. Only then are they taken out, in reverse order of registration; one left
    // behind would reach the next test through the shared locator.
    router->go("/login-screen");
    tester.pumpAndSettle();
    sl().unregister<AppCubit>();
    sl().unregister<IAnalyticsService>();
    sl().unregister<SettingsDataNotifier>();
    sl().unregister<IDioWrapper>();
    sl().unregister<IGlobalRepository>();
    sl().unregister<ISharedPreferenceService>();
  }
  void scrollToEnd() {
    tester.scrollToFraction(find::byKey(ui::ValueKey<std::string>("class-edit-scroll")), 1.0);
    tester.pump();
  }
  // The 600 ms give a sheet, dialog or route that the tap opens or closes time to finish moving,
  // so the next find sees the settled screen.
  void tap(const ui::Finder& f) {
    tester.tap(f);
    tester.pump();
    tester.pump(600ms);
  }
  // Scrolls down first because the button sits at the end of the form, where a tap could not reach
  // it before.
  void save() {
    scrollToEnd();
    tap(find::text("Update Class").last());  // the button, below the title
    tester.pump(100ms);
  }
};

TEST(UpdateClassScreen, OneOccurrenceSendsItsChangeAndClosesOnlyTheEditor) {
  EditScreen s(storedClass(GeneralOccurrenceListEnum::repeating, "WEEKLY_V2"), true);
  EXPECT_TRUE(s.tester.any(find::text("Cells")));
  EXPECT_TRUE(s.tester.any(find::text("TIME SLOT 1")));
  EXPECT_FALSE(s.tester.any(find::text("DATE RANGE"))) << "one occurrence keeps the series' range";
  s.tester.enterText(find::byKey(ui::ValueKey<std::string>("class-room")), "Lab 2");
  s.tester.pump();
  s.save();
  // ASSERT rather than EXPECT, because the lines below index calls[0], which would be undefined on
  // an empty list.
  ASSERT_EQ(s.dio->calls.size(), 1u);
  EXPECT_EQ(s.dio->calls[0].method, "PATCH");
  // One occurrence is addressed by the entry's own id, occ-1; the tests that edit or delete the
  // series expect its scheduleId, sch-1, under /user-schedule instead.
  EXPECT_EQ(s.dio->calls[0].path, "/user-calendar/occ-1");
  // The whole body is compared, so an extra field fails the test too. Changing the room sends mode
  // and module along, as meta_data goes out as one object, while the untouched start and end times
  // are left out.
  EXPECT_EQ(s.dio->calls[0].body.value_or(""),
            R"({"entity_type":"CLASS","meta_data":{"mode":"inPerson","module":"Cells","room":"Lab 2"},)"
            R"("is_reoccuring":true,"subject_id":"s1","type":"WEEKLY_V2"})");
  EXPECT_TRUE(s.tester.any(find::text("Successfully updated")));
  EXPECT_EQ(s.router->location(), "/login-screen") << "the page that opened the editor stays";
  s.tester.pump(3s);
}

TEST(UpdateClassScreen, DeleteAsksFirstAndRemovesTheSeries) {
  EditScreen s(storedClass(GeneralOccurrenceListEnum::repeating, "WEEKLY"), false);
  EXPECT_TRUE(s.tester.any(find::text("REPEAT ON")));
  EXPECT_TRUE(s.tester.any(find::text("DATE RANGE")));
  s.scrollToEnd();
  s.tap(find::text("Delete"));
  EXPECT_TRUE(s.tester.any(find::text("Are you sure")));
  s.tap(find::text("No"));
  // "No" must neither send a request nor close the editor; the second "Delete" tap below relies on
  // the form still being there.
  EXPECT_TRUE(s.dio->calls.empty());
  EXPECT_EQ(s.router->location(), "/update-class-screen-route");
  s.tap(find::text("Delete"));
  s.dio->answer = ApiResponse{.statusCode = 200, .data = boost::json::parse(R"({"success":true,"data":true})")};
  s.tap(find::text("Yes"));
  s.tester.pump(100ms);
  ASSERT_EQ(s.dio->calls.size(), 1u);
  EXPECT_EQ(s.dio->calls[0].method, "DELETE");
  EXPECT_EQ(s.dio->calls[0].path, "/user-schedule/sch-1");
  EXPECT_TRUE(s.tester.any(find::text("Schedule removed")));
  EXPECT_EQ(s.router->location(), "/login-screen");
  s.tester.pump(3s);
}

TEST(UpdateClassScreen, AFailedSaveKeepsTheEditorOpen) {
  EditScreen s(storedClass(GeneralOccurrenceListEnum::once, "ONCE"), false);
  // The status is 200 and only `success` is false, so this checks that the body decides the
  // outcome and that the server's own message reaches the user.
  s.dio->answer = ApiResponse{.statusCode = 200, .data = boost::json::parse(R"({"success":false,"message":"Locked"})")};
  s.tester.enterText(find::byKey(ui::ValueKey<std::string>("class-room")), "Lab 3");
  s.tester.pump();
  s.save();
  ASSERT_EQ(s.dio->calls.size(), 1u);
  EXPECT_TRUE(s.tester.any(find::text("Locked")));
  EXPECT_EQ(s.router->location(), "/update-class-screen-route");
  s.tester.pump(3s);
}

TEST(UpdateClassScreen, ARotatingClassGetsANewTimeFromTheSheet) {
  ScheduleItem entry = storedClass(GeneralOccurrenceListEnum::rotational, "ROTATIONAL");
  // The one stored slot is of the weekday kind, and the "New Time" sheet takes its preselected
  // kind from it.
  entry.rotationalDates = {RotationalDate{.type = "DAY_OF_WEEK", .days = {"MON"}, .startTime = at(8), .endTime = at(9)}};
  EditScreen s(entry, false, RotationScheduleTypeEnum::lettered);
  EXPECT_TRUE(s.tester.any(find::text("Times*")));
  EXPECT_TRUE(s.tester.any(find::text("MON")));
  s.tap(find::byKey(ui::ValueKey<std::string>("new-time-add")));
  EXPECT_TRUE(s.tester.any(find::text("New Time")));
  EXPECT_TRUE(s.tester.any(find::text("Days of Week*"))) << "the existing slots' day kind is preselected";
  // The first save has no day chosen and must be refused with the sheet still open; the same
  // button works once "W" is picked, and the slot then appears as WED.
  s.tap(find::text("Save"));
  EXPECT_TRUE(s.tester.any(find::text("Days of Week are required")));
  s.tap(find::text("W"));
  s.tap(find::text("Save"));
  EXPECT_FALSE(s.tester.any(find::text("Days of Week*"))) << "the sheet closed";
  EXPECT_TRUE(s.tester.any(find::text("WED")));
  s.save();
  ASSERT_EQ(s.dio->calls.size(), 1u);
  EXPECT_EQ(s.dio->calls[0].path, "/user-schedule/sch-1");
  // The request carries the full list of slots, not just the added one: the stored MON slot still
  // comes first in the array, and the WED slot checked next is sent beside it.
  EXPECT_NE(s.dio->calls[0].body.value_or("").find(R"("rotational_data":[{"type":"DAY_OF_WEEK","days":["MON"])"),
            std::string::npos)
      << s.dio->calls[0].body.value_or("");
  EXPECT_NE(s.dio->calls[0].body.value_or("").find(R"({"type":"DAY_OF_WEEK","days":["WED"],"start_time":"2025)"),
            std::string::npos)
      << s.dio->calls[0].body.value_or("");
  s.tester.pump(3s);
}

TEST(UpdateClassScreen, TheTermSheetBindsTheSeriesToATerm) {
  ScheduleItem entry = storedClass(GeneralOccurrenceListEnum::repeating, "WEEKLY");
  entry.days = {dayOfWeekList()[0]};
  EditScreen s(entry, false);
  s.scrollToEnd();
  s.tap(find::text("Term"));
  EXPECT_TRUE(s.tester.any(find::text("Manage academic years & terms \u2192"))) << "under the term box, as when created";
  s.tap(find::byKey(ui::ValueKey<std::string>("class-term-box")));
  EXPECT_TRUE(s.tester.any(find::text("Select Term")));
  EXPECT_TRUE(s.tester.any(find::text("Sep 2025 \u2013 Jun 2026")));
  EXPECT_TRUE(s.tester.any(find::text("Sep 2025 \u2013 Dec 2025")));
  // Cancelling first shows that opening the sheet binds nothing by itself; the box still holds its
  // placeholder when it is tapped again.
  s.tap(find::byKey(ui::ValueKey<std::string>("term-cancel")));
  EXPECT_FALSE(s.tester.any(find::text("Select Term")));
  EXPECT_TRUE(s.tester.any(find::text("Select a term"))) << "cancel leaves the choice unchanged";

  s.tap(find::byKey(ui::ValueKey<std::string>("class-term-box")));
  // Row keys end in the id, so term-row-t1 picks the term and not the year that contains it.
  s.tap(find::byKey(ui::ValueKey<std::string>("term-row-t1")));
  EXPECT_FALSE(s.tester.any(find::text("Select Term")));
  EXPECT_TRUE(s.tester.any(find::text("Autumn")));
  s.save();
  ASSERT_EQ(s.dio->calls.size(), 1u);
  const std::string body = s.dio->calls[0].body.value_or("");
  // Only the term was tapped, yet both ids are expected: the year id y1 comes from the year that
  // holds t1.
  EXPECT_NE(body.find(R"("academic_year_id":"y1")"), std::string::npos) << body;
  EXPECT_NE(body.find(R"("term_id":"t1")"), std::string::npos) << body;
  s.tester.pump(3s);
}

// The empty entry brings no stored class data, so finding WHERE and "Delete" at the far end shows
// that the form builds down to its last controls without any. Nothing is saved here.
TEST(UpdateClassScreen, AnEntryWithoutDataStillShowsTheWholeForm) {
  EditScreen s(ScheduleItem::empty, false);
  s.scrollToEnd();
  EXPECT_TRUE(s.tester.any(find::text("WHERE")));
  EXPECT_TRUE(s.tester.any(find::text("Delete")));
  s.tester.pump(3s);
}

// A range needs both dates: a missing start or an unreadable end gives an empty text rather than
// half a range. The day is dropped, so 2025-09-01 to 2026-06-30 reads as Sep 2025 to Jun 2026.
TEST(TermSelectionBottomSheet, DateRangeOfARow) {
  struct Case {
    const char* note;
    std::string start, end;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"both dates", "2025-09-01T00:00:00.000", "2026-06-30T00:00:00.000", "Sep 2025 \u2013 Jun 2026"},
      {"an end that cannot be read", "2025-09-01T00:00:00.000", "soon", ""},
      {"no start", "", "2026-06-30T00:00:00.000", ""},
  };
  for (const Case& c : cases) {
    // Adds the case's note to a failure message, since the cases share one EXPECT.
    SCOPED_TRACE(c.note);
    EXPECT_EQ(termDateRange(AcademicYearModel{.endDate = c.end, .startDate = c.start}), c.expected);
  }
}

}  // namespace
}  // namespace update_class_screen_test
}  // namespace plannora
