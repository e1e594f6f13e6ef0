// The schedule screen as a parent uses it: the tour offered on the first visit (and never
// again once seen), the filter chip and the student picker, the month grid with the selected
// date's panel and a badge that opens the exam's page, and the red error state.
#include "lib/features/parent/schedule/screens/schedule_page.h"

#include <gtest/gtest.h>

#include "lib/design/design_testing.h"
#include "lib/design/widgets/parent_portal/parent_portal_widgets.h"
#include "lib/features/parent/details/entry_detail_records.h"
#include "lib/model/core/slow_use_case_testing.h"
#include "lib/services/app_cache_manager.h"
#include "lib/services/shared_preference_service.h"
#include "platform/core/service_locator.h"
#include "platform/core/zone_pin_testing.h"
#include "platform/device/keychain_store.h"
#include "platform/device/preferences_store.h"
#include "platform/device/temp_data_dir.h"
#include "platform/ui/go_router.h"
#include "platform/ui/html_renderer.h"
#include "platform/ui/testing/widget_tester.h"
#include "platform/ui/testing/markup_queries.h"
#include "platform/ui/text.h"
#include "platform/ui/toggles.h"

namespace plannora {
namespace schedule_page_test {
namespace {

using testing::SlowUseCase;
namespace find = ui::find;

// Test record with just the id and the two name parts set; the id is what the schedule and
// calendar answers below refer to, so "s1" is Ann Lee and "s2" is Ben Moss.
Children child(std::string id, std::string first, std::string last) {
  Children c;
  c.childId = std::move(id);
  c.firstName = std::move(first);
  c.lastName = std::move(last);
  return c;
}

// Fixture a test keeps on its stack. The constructor registers the preferences and sets answers
// for two students; open() then builds the cubit and shows the page. Replace an answer or set the
// seen flag before calling open(), because open() already runs the first load. Members are
// destroyed in reverse order, so the pinned zone outlives the tester and the use cases.
struct Session {
  ZonePin zone{"UTC"};
  ui::WidgetTester tester;  // now: Monday 10 March 2025, 10:00
  TempDataDir data;
  std::shared_ptr<SharedPreferenceServiceImpl> preferences = std::make_shared<SharedPreferenceServiceImpl>(
      std::move(*PreferencesStore::open(data.dataDir().preferencesFile())),
      std::move(*KeychainStore::open(data.dataDir().keychainFile())), std::make_shared<AppCacheManager>(), nullptr);
  std::shared_ptr<SlowUseCase<ParentChildrenData, NoParams>> children =
      std::make_shared<SlowUseCase<ParentChildrenData, NoParams>>();
  std::shared_ptr<SlowUseCase<ParentSchedule, GetParentScheduleParams>> schedule =
      std::make_shared<SlowUseCase<ParentSchedule, GetParentScheduleParams>>();
  std::shared_ptr<SlowUseCase<UserCalendar, GetCalendarParams>> calendar =
      std::make_shared<SlowUseCase<UserCalendar, GetCalendarParams>>();
  // Grows on a run of the exam route's builder that finds an exam record, so a size of 1 also
  // tells that the route was not built twice with it.
  std::vector<ExamDetailsData> opened;
  std::shared_ptr<ui::GoRouter> router;

  // Registers the same preferences object the tests hold, so a flag set through the fixture is the
  // one the service locator hands out, and a flag the page sets can be read back.
  Session() {
    sl().registerSingleton<ISharedPreferenceService>(preferences);
    children->answer = [](const NoParams&) {
      return ParentChildrenData{.success = true, .data = {child("s1", "Ann", "Lee"), child("s2", "Ben", "Moss")}};
    };
    // Builds its times from the date asked for, so a step to another day finds the same school day
    // and Chemistry exam there. For 2025-03-10 the exam runs from 2025-03-10T11:00:00 to 12:00:00.
    // It has no task, which the tour test relies on.
    schedule->answer = [](const GetParentScheduleParams& p) {
      ParentSchedule day;
      day.data.date = p.date;
      day.data.schoolDay.push_back({.childId = "s1", .startsAt = p.date + "T08:45:00", .endsAt = p.date + "T15:15:00"});
      ScheduleApiEvent e;
      e.id = "x1";
      e.entityType = "EXAM";
      e.childId = "s1";
      e.startTime = p.date + "T11:00:00";
      e.endTime = p.date + "T12:00:00";
      e.metaData.module = "Chemistry";
      day.data.restOfDay.push_back(e);
      return day;
    };
    // Ignores the range asked for and returns one Physics exam of Ben's on 12 March. The month
    // test depends on this: its count of 1 and the score it reads from "18/20" both come from
    // here.
    calendar->answer = [](const GetCalendarParams&) {
      CalendarApiEvent e;
      e.id = "x2";
      e.entityType = "EXAM";
      e.userId = "s2";
      e.startTime = "2025-03-12T09:00:00";
      e.endTime = "2025-03-12T10:30:00";
      e.metaData.module = "Physics";
      e.metaData.score = "18/20";
      e.metaData.scoreType = "number";
      return UserCalendar{.events = {e}};
    };
  }
  // The order matters: the router goes first, then an empty box replaces the tree so the page is
  // torn down while the preferences are still registered. Unregistering comes last and leaves the
  // locator free for the next Session.
  ~Session() {
    router.reset();
    tester.pumpWidget(ui::SizedBox{});
    tester.pumpAndSettle();
    sl().unregister<ISharedPreferenceService>();
  }
  // Kept beside the page so a test can drive it directly, as the covered-page test does with
  // navigateDay.
  std::shared_ptr<ScheduleCubit> cubit;
  // The exam route is a child of the schedule route, so starting at the longer path places the
  // exam page over the schedule, and a pop leads back to it.
  void open(std::string at = "/parent-portal-schedule-screen") {
    cubit = ScheduleCubit::create({.getAllChildren = children, .getParentSchedule = schedule, .getCalendar = calendar});
    ui::GoRouter::Config config;
    config.initialLocation = std::move(at);
    config.routes = {ui::GoRoute{
        .path = "/parent-portal-schedule-screen",
        .builder = [cubit = cubit](ui::BuildContext&, const ui::GoRouterState&) -> ui::Widget { return SchedulePage{.cubit = cubit}; },
        .routes = {ui::GoRoute{.path = "parent-portal-exam-details-screen",
                               .builder = [this](ui::BuildContext&, const ui::GoRouterState& s) -> ui::Widget {
                                 // The pointer form of any_cast gives null instead of throwing
                                 // when the extra is empty or of another type. Starting straight
                                 // at the exam path passes no record, so nothing is added then.
                                 if (const auto* exam = std::any_cast<ExamDetailsData>(&s.extra)) opened.push_back(*exam);
                                 return ui::Text{.data = "exam page"};
                               }}}}};
    router = std::make_shared<ui::GoRouter>(std::move(config));
    tester.pumpWidget(testing::themed(PlannoraThemeEnum::light, ui::GoRouterView{.router = router}));
    settle();
  }
  // Runs two rounds, so that work started by the first round's frame can finish and be drawn in
  // the second. It moves the tester's clock on by 1000 ms in total.
  void settle() {
    tester.runAsync();
    tester.pump(std::chrono::milliseconds(500));
    tester.runAsync();
    tester.pump(std::chrono::milliseconds(500));
  }
  void tap(const ui::Finder& f) {
    tester.tap(f);
    settle();
  }
};

// The inner block ends the first Session before the second starts, since both register the same
// service. The second sets the seen flag itself, as its preferences are opened under its own data
// directory and inherit nothing from the first.
TEST(SchedulePage, TheTourIsOfferedOnceAndWalksWhatIsOnScreen) {
  {
    Session s;
    s.open();
    ASSERT_TRUE(s.tester.any(find::text("How to read this calendar")));
    s.tap(find::text("Show me"));
    EXPECT_TRUE(s.preferences->getScheduleTourSeen()) << "starting the tour marks it seen";
    EXPECT_TRUE(s.tester.any(find::text("One column per student")));
    EXPECT_FALSE(s.tester.any(find::text("Back")));
    s.tap(find::text("Next"));
    EXPECT_TRUE(s.tester.any(find::text("Shaded hours are school")));
    EXPECT_TRUE(s.tester.any(find::text("Back")));
    s.tap(find::text("Next"));
    // No task today: the tasks step is left out; the exam block is next.
    EXPECT_TRUE(s.tester.any(find::text("Tap anything")));
    s.tap(find::text("Next"));
    EXPECT_TRUE(s.tester.any(find::text("Week and Month")));
    EXPECT_TRUE(s.tester.any(find::text("Done")));
    s.tap(find::text("Done"));
    EXPECT_FALSE(s.tester.any(find::text("Week and Month")));
  }
  Session again;
  again.preferences->setScheduleTourSeen();
  again.open();
  EXPECT_FALSE(again.tester.any(find::text("How to read this calendar")));
}

TEST(SchedulePage, TheTourWaitsWhileAPageCoversTheSchedule) {
  Session s;
  s.open("/parent-portal-schedule-screen/parent-portal-exam-details-screen");
  EXPECT_TRUE(s.tester.any(find::text("exam page")));
  EXPECT_FALSE(s.tester.any(find::text("How to read this calendar"))) << "not over another page";
  s.router->pop();
  s.settle();
  // A day step gives the page a new state after the pop, so the check covers an offer made on a
  // later state, not one that must appear at the moment of the pop.
  s.cubit->navigateDay(1);
  s.settle();
  EXPECT_TRUE(s.tester.any(find::text("How to read this calendar"))) << "offered once the schedule is in front";
}

// Follows one parent through the day view, the picker and the month. Ann is taken out of the
// filter first, so what the month shows afterwards is Ben's, and the Physics exam belongs to him.
TEST(SchedulePage, AParentPicksStudentsAndReadsTheMonth) {
  Session s;
  s.preferences->setScheduleTourSeen();
  s.open();
  EXPECT_TRUE(s.tester.any(find::text("Monday")));
  EXPECT_TRUE(s.tester.any(find::text("10 March · Today")));
  EXPECT_TRUE(s.tester.any(find::text("Both")));
  s.tap(find::bySemanticsLabel("Show students"));
  EXPECT_TRUE(s.tester.any(find::text("Show students")));
  EXPECT_TRUE(s.tester.any(find::text("Up to 3 students at once.")));
  // Both students start out chosen, so this tap removes Ann instead of adding her.
  s.tap(find::text("Ann Lee"));
  EXPECT_TRUE(s.tester.any(find::text("Show students"))) << "the sheet stays open";
  s.router->pop();
  s.settle();
  EXPECT_TRUE(s.tester.any(find::text("Ben"))) << "only Ben is shown";
  EXPECT_FALSE(s.tester.any(find::text("Both")));

  s.tap(find::text("Month"));
  EXPECT_TRUE(s.tester.any(find::text("March 2025")));
  EXPECT_TRUE(s.tester.any(find::text("1 event this month")));
  EXPECT_FALSE(s.tester.any(find::bySemanticsLabel("Today"))) << "this month is shown";
  // 1 March 2025 is a Saturday, so a grid that starts on Monday opens with 24 February. Choosing
  // that day must leave both the month shown and its event count as they were.
  s.tap(find::bySemanticsLabel("2025-02-24"));  // a day of February in March's grid
  EXPECT_TRUE(s.tester.any(find::text("March 2025")));
  EXPECT_TRUE(s.tester.any(find::text("1 event this month")));
  s.tap(find::bySemanticsLabel("2025-03-12, needs a look"));
  EXPECT_TRUE(s.tester.any(find::text("Wednesday 12 March")));
  EXPECT_TRUE(s.tester.any(find::text("9:00 to 10:30")));
  // Checks the record handed to the exam route: "18/20" is split into 18 and 20, and the exam is
  // graded although it lies two days after the tester's 10 March.
  s.tap(find::text("Physics"));
  ASSERT_EQ(s.opened.size(), 1u);
  EXPECT_EQ(s.opened[0].student.name, "Ben Moss");
  EXPECT_EQ(s.opened[0].status, ExamStatus::graded);
  EXPECT_EQ(s.opened[0].score, "18");
  EXPECT_EQ(s.opened[0].scoreOutOf, "20");
  EXPECT_EQ(s.opened[0].dateLine, "Wed, 12 Mar · 9:00 AM");
}

// Moves on by one character after a hit, so overlapping matches count too: "aa" is found twice in
// "aaa".
std::size_t occurrences(const std::string& html, const std::string& what) {
  std::size_t n = 0;
  for (auto at = html.find(what); at != std::string::npos; at = html.find(what, at + 1)) ++n;
  return n;
}

// Reads the rendered HTML instead of the widget tree, because roles, labels and checked states are
// what assistive technology gets to see.
TEST(SchedulePage, EachStudentPickerRowIsOneCheckBoxNamedByTheStudent) {
  Session s;
  s.preferences->setScheduleTourSeen();
  s.open();
  // Renders the tree as it is at the time of the call. A string taken before a tap is stale
  // afterwards, which is why html is assigned again after the taps below.
  const auto page = [&] { return ui::HtmlRenderer{}.render(*s.tester.binding().rootRender(), {393, 852}); };
  // The chip says whom it shows by their names; the initials beside them are decoration.
  EXPECT_NE(page().find("aria-label=\"Show students, Both\""), std::string::npos) << page();
  s.tap(find::bySemanticsLabel("Show students"));
  ASSERT_TRUE(s.tester.any(find::text("Up to 3 students at once.")));
  std::string html = page();
  EXPECT_EQ(occurrences(html, "role=\"checkbox\""), 2u) << html;
  for (const char* name : {"Ann Lee", "Ben Moss"}) {
    SCOPED_TRACE(name);
    // Named by the student alone: the avatar's initials beside the name are decoration.
    const std::string marker = std::string("aria-label=\"") + name + "\"";
    const auto holders = ui::tagsAround(html, marker);
    ASSERT_FALSE(holders.empty()) << html;
    const auto at = html.find(marker);
    // Cuts out the opening tag that holds the label, from the last '<' before it to the next '>',
    // so the role, checked state and tab index are proved to sit on that same element.
    const std::string row = html.substr(html.rfind('<', at), html.find('>', at) - html.rfind('<', at) + 1);
    EXPECT_NE(row.find("role=\"checkbox\""), std::string::npos) << row;
    EXPECT_NE(row.find("aria-checked=\"true\""), std::string::npos) << row;
    EXPECT_NE(row.find("tabindex=\"0\""), std::string::npos) << row;
    // A button around the check box would present one row as two nested controls.
    for (const auto& holder : holders) EXPECT_EQ(holder.find("role=\"button\""), std::string::npos) << holder;
  }

  // A tap on the drawn box and one on the name do the same.
  const ui::Finder annBox = find::descendant(find::bySemanticsLabel("Ann Lee"), find::byType<ui::Checkbox>());
  // Taps by position, at the centre of the drawn box, so the hit test decides who gets it. This
  // unchecks Ann; the later tap on her name must check her again.
  s.tester.tapAt(s.tester.getCenter(annBox));
  s.settle();
  html = page();
  const auto ann = html.find("aria-label=\"Ann Lee\"");
  ASSERT_NE(ann, std::string::npos);
  EXPECT_NE(html.substr(html.rfind('<', ann), html.find('>', ann) - html.rfind('<', ann)).find("aria-checked=\"false\""),
            std::string::npos)
      << html;
  // The chip already names Ben alone while the sheet is still open, so a choice takes effect at
  // once and needs no confirming.
  EXPECT_NE(html.find("aria-label=\"Show students, Ben\""), std::string::npos) << html;
  s.tap(find::text("Ann Lee"));
  html = page();
  EXPECT_EQ(occurrences(html, "aria-checked=\"true\""), 2u) << "Ann is shown again: " << html;
}

// The failing answer has to be in place before open(), which performs the first load. The test
// then swaps in a working answer and retries from the error state.
TEST(SchedulePage, AStudentListThatFailsShowsTheRedErrorState) {
  Session s;
  s.children->answer = [](const NoParams&) -> Result<ParentChildrenData> { return std::unexpected(Failure(NetworkFailure())); };
  s.open();
  ASSERT_TRUE(s.tester.any(find::text("Couldn't load this")));
  EXPECT_EQ(s.tester.widget<ParentEmptyState>(find::byType<ParentEmptyState>()).tone, ParentEmptyStateTone::red);
  EXPECT_TRUE(s.tester.any(find::text("Contact support")));
  EXPECT_FALSE(s.tester.any(find::text("How to read this calendar"))) << "no tour without students";
  // Returns a single student this time, so after the retry the chip reads "All" where two chosen
  // students gave "Both".
  s.children->answer = [](const NoParams&) {
    return ParentChildrenData{.success = true, .data = {child("s1", "Ann", "Lee")}};
  };
  s.tap(find::text("Try again"));
  EXPECT_FALSE(s.tester.any(find::text("Couldn't load this")));
  EXPECT_TRUE(s.tester.any(find::text("All")));
}

}  // namespace
}  // namespace schedule_page_test
}  // namespace plannora
