// The dashboard as a student uses it: the day with its timeline, overdue entry and week ahead;
// the empty views; the filter chips; the tick veil; the error toast; pull to refresh; the
// return to the foreground; the add-schedule sheet.
#include "lib/features/home/screens/home_page.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fmt/format.h>

#include "lib/design/widgets/common/loading_placeholders.h"
#include "lib/features/common/testing/dashboard_entries_testing.h"
#include "lib/features/home/screens/home_page_testing.h"
#include "lib/features/home/widgets/home_page_timeline_row.h"
#include "lib/features/home/widgets/home_tutorial_cutout.h"
#include "lib/features/home/widgets/vexa_task_card.h"
#include "lib/model/records/route_arguments.h"
#include "platform/ui/refresh_indicator.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/testing/overlay_queries.h"
#include "platform/ui/tour_overlay.h"

namespace plannora {
namespace home_page_test {
namespace {

using namespace testing;
namespace find = ui::find;

// Tuesday 10 March 2026 (the app's clock stands at 09:00).
HomeScreenResponseModel busyDay() {
  // The order of the entries matters: the tick test takes index 3, the essay due today, and the
  // up-next test erases index 0, the one class that spans nine o'clock.
  HomeScreenResponseModel day = dayOf({
      classAt({.id = "c1", .subject = "Maths", .subjectId = "s-m", .start = "2026-03-10T08:30:00.000", .end = "2026-03-10T09:30:00.000", .room = "B12"}),
      classAt({.id = "c2", .subject = "Biology", .subjectId = "s-b", .start = "2026-03-10T11:00:00.000", .end = "2026-03-10T12:00:00.000"}),
      examAt({.id = "e1", .subject = "History", .start = "2026-03-10T14:00:00.000", .end = "2026-03-10T15:00:00.000"}),
      taskDue({.id = "t1", .title = "Essay draft", .subject = "English", .due = "2026-03-10T17:00:00.000"}),
      taskDue({.id = "t0", .title = "Lab write-up", .subject = "Biology", .due = "2026-03-08T17:00:00.000", .overDue = true}),
  });
  day.data.classCount = 2;
  day.data.examCount = 1;
  day.data.taskCount = 2;
  return day;
}

// With today on Tuesday 10 March, the class on the 11th belongs to Tomorrow and the exam on Friday
// the 13th to Later this week, so each section gets exactly one entry.
CalendarEventsDataModel weekAhead() {
  return weekOf({classAt({.id = "w1", .subject = "Chemistry", .start = "2026-03-11T09:00:00.000", .end = "2026-03-11T10:00:00.000"}),
                 examAt({.id = "w2", .subject = "Physics", .start = "2026-03-13T10:00:00.000", .end = "2026-03-13T11:00:00.000"})});
}

// Shows the dashboard with this day (and the week ahead) loaded.
void showDay(DashboardScreenApp& app, const HomeScreenResponseModel& day) {
  // The page has to be shown first, because the two answers go only to requests that have already
  // been recorded.
  app.show();
  app.answerScreenLoad(day);
  app.answerSideLoads(day, weekAhead());
}

// Showing the app leaves its requests unanswered, so the page stays in its loading state for as
// long as the test wants. The side loads remain open to the end, which shows that the shimmer goes
// with the screen load alone.
TEST(HomePage, ShowsTheShimmerUntilTheFirstLoadEnds) {
  DashboardScreenApp app;
  app.show();
  EXPECT_TRUE(app.tester.any(find::byType<HomePageShimmer>()));
  EXPECT_EQ(app.screenLoads().size(), 1u);
  app.answerScreenLoad(busyDay());
  EXPECT_FALSE(app.tester.any(find::byType<HomePageShimmer>()));
}

TEST(HomePage, ShowsTodayWithTheClassOnNowTheNextTheOverdueTaskAndTheWeekAhead) {
  DashboardScreenApp app;
  UserModel dee;
  // The padding checks the trimming: the greeting must read "Dee" without stray blanks, and the
  // single "D" must come from the first letter, not from a space.
  dee.firstName = "  Dee ";
  app.user->setValue(dee);
  showDay(app, busyDay());
  EXPECT_TRUE(app.tester.any(find::text("Good morning, Dee")));
  EXPECT_TRUE(app.tester.any(find::text("Tuesday, March 10")));
  EXPECT_TRUE(app.tester.any(find::text("D")));
  for (const char* chip : {"All", "Classes", "Exam", "Tasks Due", "Activities", "Calendar Sync"})
    EXPECT_TRUE(app.tester.any(find::text(chip))) << chip;
  EXPECT_TRUE(app.tester.any(find::text("0/2 tasks done")));
  EXPECT_TRUE(app.tester.any(find::text("ON NOW")));
  EXPECT_FALSE(app.tester.any(find::text("UP NEXT"))) << "nothing is up next while a class is on now";
  EXPECT_TRUE(app.tester.any(find::text("Biology"))) << "the next class follows";
  EXPECT_TRUE(app.tester.any(find::textContaining("NEEDS ATTENTION")));
  EXPECT_TRUE(app.tester.any(find::text("Lab write-up")));
  EXPECT_TRUE(app.tester.any(find::text("Overdue")));
  app.tester.scrollUntilVisible(find::textContaining("TOMORROW"), 200, find::byType<ui::CustomScrollView>());
  EXPECT_TRUE(app.tester.any(find::text("TOMORROW  Wed, Mar 11")));
  EXPECT_TRUE(app.tester.any(find::text("1 class")));
  EXPECT_FALSE(app.tester.any(find::text("Chemistry"))) << "sections start collapsed";
  app.tester.tap(find::textContaining("TOMORROW"));
  app.settle();
  EXPECT_TRUE(app.tester.any(find::text("Chemistry")));
  app.tester.scrollUntilVisible(find::textContaining("LATER THIS WEEK"), 200, find::byType<ui::CustomScrollView>());
  // The range runs from the day after tomorrow, the 12th, to Sunday the 15th; both ends lie in
  // March, so the month is written once.
  EXPECT_TRUE(app.tester.any(find::text("LATER THIS WEEK  Mar 12 – 15")));
}

TEST(HomePage, TheWeekAheadOpensUnderTheQuickCaptureCard) {
  // A new student's first day: classes and no task yet, so the quick-capture card leads the
  // list; the sections below it still lie where they are drawn and open on a tap.
  DashboardScreenApp app;
  HomeScreenResponseModel day = dayOf({classAt({.id = "c1", .subject = "Maths", .subjectId = "s-m",
                                                .start = "2026-03-10T11:00:00.000", .end = "2026-03-10T12:00:00.000"})});
  day.data.classCount = 1;
  showDay(app, day);
  ASSERT_TRUE(app.tester.any(find::byType<VexaTaskCard>()));
  // The sections are opened in screen order. The first is already open when the second is looked
  // for, so its added row has pushed the second header down and the scroll has to find it again.
  for (const char* section : {"TOMORROW", "LATER THIS WEEK"}) {
    SCOPED_TRACE(section);
    app.tester.scrollUntilVisible(find::textContaining(section), 200, find::byType<ui::CustomScrollView>());
    const ui::Rect header = app.tester.getRect(find::textContaining(section));
    EXPECT_TRUE(std::isfinite(header.top) && header.top >= 0 && header.top < 852) << header.top;
    app.tester.tap(find::textContaining(section));
    app.settle();
  }
  // Both rows are looked for after the loop, so opening the second section must not have closed
  // the first.
  EXPECT_TRUE(app.tester.any(find::text("Chemistry"))) << "tomorrow opened";
  EXPECT_TRUE(app.tester.any(find::text("Physics"))) << "later this week opened";
}

TEST(HomePage, AFullDayBuildsOnlyTheRowsInViewAndTheRestAsItScrolls) {
  // A full planner: 200 classes today, four minutes apart from 09:30.
  DashboardScreenApp app;
  std::vector<ScheduleItem> entries;
  // Takes minutes since midnight: 570 gives 09:30. The last class starts at 570 + 4 * 199 = 1366,
  // which is 22:46, and ends at 22:49, so all 200 stay on the same date.
  const auto at = [](int minute) {
    return fmt::format("2026-03-10T{:02}:{:02}:00.000", minute / 60, minute % 60);
  };
  // Each class lasts three minutes and leaves one free, so no two overlap, and with the first at
  // 09:30 none is on at nine. The index goes into both id and subject, so a row can be traced back
  // to its entry.
  for (int i = 0; i < 200; ++i)
    entries.push_back(classAt({.id = "c" + std::to_string(i), .subject = "Subject " + std::to_string(i),
                               .start = at(9 * 60 + 30 + 4 * i), .end = at(9 * 60 + 33 + 4 * i)}));
  HomeScreenResponseModel day = dayOf(entries);
  day.data.classCount = 200;
  showDay(app, day);
  const auto rows = find::byType<HomePageTimelineRow>();
  EXPECT_TRUE(app.tester.any(find::text("Subject 0")));
  EXPECT_FALSE(app.tester.any(find::text("Subject 199")));
  EXPECT_LE(app.tester.count(rows), 20u) << "a screenful and a margin, not the day";

  // The list is as long as the day: scrolled through, its last row shows, then the week ahead.
  app.tester.scrollUntilVisible(find::text("Subject 199"), 400, find::byType<ui::CustomScrollView>());
  // The first row must be gone again after the scroll: a list that only ever added rows would
  // still pass the look at the last one.
  EXPECT_FALSE(app.tester.any(find::text("Subject 0")));
  EXPECT_LE(app.tester.count(rows), 20u);
  app.tester.scrollUntilVisible(find::textContaining("TOMORROW"), 200, find::byType<ui::CustomScrollView>());

  // A row built by the scroll opens its own entry.
  app.tester.scrollUntilVisible(find::text("Subject 199"), -200, find::byType<ui::CustomScrollView>());
  app.tester.tap(find::text("Subject 199"));
  app.settle();
  EXPECT_EQ(app.router->location(), "/home-screen/subject-details-screen");
  // The pointer form of any_cast gives null when the extra holds another type, so the assert stops
  // the test before the id is read.
  const auto* opened = std::any_cast<RouteArguments<ScheduleItem>>(&app.router->currentState()->extra);
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(opened->data.id, "c199");
}

TEST(HomePage, WithNothingOnNowTheNextEntryIsUpNext) {
  DashboardScreenApp app;
  HomeScreenResponseModel day = busyDay();
  // Maths from 08:30 to 09:30 is the only entry running at nine; without it Biology at 11:00
  // becomes the next one.
  day.data.schedule.erase(day.data.schedule.begin());  // no class on now
  showDay(app, day);
  EXPECT_TRUE(app.tester.any(find::text("UP NEXT")));
  EXPECT_FALSE(app.tester.any(find::text("ON NOW")));
  // Eleven is two hours from nine, so 1h 59 means that a little time has passed since; matching
  // part of the text leaves open what follows the 59.
  EXPECT_TRUE(app.tester.any(find::textContaining("Starts in 1h 59")));
}

TEST(HomePage, EmptyDaysShowAllCaughtUpWithOrWithoutTheChips) {
  struct Case {
    const char* note;
    DashboardScreenFiltersEnum filter;
    bool chips;
    bool quickActions;
  };
  // The two flags are opposites in both cases: a day that is empty without a filter offers ways to
  // add something, while a filtered one keeps the chips, through which the filter can be cleared.
  const Case cases[] = {
      {"no entries and no filter: the empty state replaces chips and timeline", DashboardScreenFiltersEnum::none, false, true},
      {"a filter that matches nothing today: the chips stay", DashboardScreenFiltersEnum::exams, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    DashboardScreenApp app;
    app.show();
    const HomeScreenResponseModel empty = dayOf({});
    app.answerScreenLoad(empty);
    app.answerSideLoads(empty, weekOf({}));
    // Choosing a filter starts another load, so the filtered case needs a second round of answers;
    // without it the checks would look at a page that is still waiting.
    if (c.filter != DashboardScreenFiltersEnum::none) {
      app.cubit->onStudyItemTypeSelected(c.filter);
      app.settle();
      app.answerScreenLoad(empty);
      app.answerSideLoads(empty, weekOf({}));
    }
    EXPECT_TRUE(app.tester.any(find::text("You're all caught up")));
    EXPECT_TRUE(app.tester.any(find::text("Nothing due today. Add something to your planner or enjoy the free time.")));
    EXPECT_EQ(app.tester.any(find::text("Calendar Sync")), c.chips);
    EXPECT_EQ(app.tester.any(find::text("Add task")), c.quickActions);
    EXPECT_EQ(app.tester.any(find::text("Scan your timetable")), c.quickActions);
    // The capital letters matter: the message checked above contains "today" in lower case, and
    // only the timeline's heading must be missing.
    EXPECT_FALSE(app.tester.any(find::textContaining("TODAY")));
    app.tester.scrollUntilVisible(find::textContaining("TOMORROW"), 200, find::byType<ui::CustomScrollView>());
    EXPECT_TRUE(app.tester.any(find::textContaining("TOMORROW"))) << "the week-ahead headers still appear";
  }
}

TEST(HomePage, ChipsFilterTheDayAndTappingTheSelectedOneClearsIt) {
  DashboardScreenApp app;
  showDay(app, busyDay());
  struct Step {
    const char* chip;
    DashboardScreenFiltersEnum selected;
    bool requests;
    const char* entityType;
  };
  // All steps run on one page, so each starts from the filter the last one left: the second Exam
  // row clears the filter only because the first has set it.
  const Step steps[] = {
      {"Exam", DashboardScreenFiltersEnum::exams, true, "EXAM"},
      {"Exam", DashboardScreenFiltersEnum::none, true, ""},  // the selected chip clears the filter
      {"Calendar Sync", DashboardScreenFiltersEnum::iCal, false, ""},
      {"Calendar Sync", DashboardScreenFiltersEnum::iCal, false, ""},  // stays selected, no request
      {"All", DashboardScreenFiltersEnum::none, true, ""},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.chip) + " -> " + std::string(wireString(s.selected)));
    const std::size_t before = app.screenLoads().size();
    // The chip row scrolls sideways: bring the chip's end of it into view.
    const bool atEnd = std::string(s.chip) == "Calendar Sync";
    app.tester.scrollToFraction(find::ancestor(find::text("Tasks Due"), find::byType<ui::SingleChildScrollView>()),
                                atEnd ? 1.0 : 0.0);
    app.tester.pump();
    app.tester.tap(find::text(s.chip));
    app.settle();
    EXPECT_EQ(app.cubit->state().selectType, s.selected);
    ASSERT_EQ(app.screenLoads().size(), before + (s.requests ? 1 : 0));
    if (s.requests) {
      EXPECT_EQ(app.dashboard->calls[app.screenLoads().back()].params.entityType, s.entityType);
      // Answering at once leaves no screen load open, so the next step's answer cannot be mixed up
      // with this one.
      app.answerScreenLoad(busyDay());
      app.answerSideLoads(busyDay(), weekAhead());
    }
  }
}

TEST(HomePage, TheIcalFilterFromTheWidgetNeverLeavesTheShimmer) {
  DashboardScreenApp app;
  app.show();
  ASSERT_TRUE(app.tester.any(find::byType<HomePageShimmer>()));
  // A tap on the widget's calendar row arrives before the first load has answered.
  app.filter->setValue(DashboardScreenFiltersEnum::iCal);
  app.settle();
  // Only the side loads get an answer; the screen load from the start gets none in this test. The
  // shimmer must therefore end on the calendar data alone, or a user coming from the widget would
  // be left looking at it.
  app.answerSideLoads(dayOf({}, {ICalData{.title = "Team sync", .startTime = "2026-03-10T13:00:00.000",
                                          .endTime = "2026-03-10T14:00:00.000"}}),
                      weekOf({}));
  EXPECT_FALSE(app.tester.any(find::byType<HomePageShimmer>()));
  EXPECT_EQ(app.cubit->state().selectType, DashboardScreenFiltersEnum::iCal);
  EXPECT_TRUE(app.tester.any(find::text("Team sync")));
}

TEST(HomePage, ATickShowsTheVeilAndAFailedTickOnlyRemovesIt) {
  DashboardScreenApp app;
  showDay(app, busyDay());
  const auto veil = find::bySemanticsLabel("Updating");

  app.cubit->onToggleTaskComplete(busyDay().data.schedule[3]);
  app.settle();
  EXPECT_TRUE(app.tester.any(veil));
  const std::size_t loads = app.screenLoads().size();
  // The veil spans two waits in a row, the answer to the tick and then the reload it starts, so it
  // is checked once between them and once after. The first argument is the number of the
  // completion call, 0 for the first.
  app.complete->answer(0, true);
  app.settle();
  EXPECT_EQ(app.screenLoads().size(), loads + 1) << "a tick reloads the day";
  EXPECT_TRUE(app.tester.any(veil)) << "until the reloaded day is shown";
  app.answerScreenLoad(busyDay());
  EXPECT_FALSE(app.tester.any(veil));

  // The reloaded day hands the essay back still open, so the same tick can be made again; it is a
  // second completion call, answered below as number 1.
  app.cubit->onToggleTaskComplete(busyDay().data.schedule[3]);
  app.settle();
  EXPECT_TRUE(app.tester.any(veil));
  app.complete->answer(1, std::unexpected(Failure(ServerFailure("Task not found"))));
  app.settle();
  EXPECT_FALSE(app.tester.any(veil));
  EXPECT_EQ(app.screenLoads().size(), loads + 1) << "a failed tick reloads nothing";
}

TEST(HomePage, TheTutorialOnTheListTintsTheScreenAndLeavesTheClassesChipClear) {
  DashboardScreenApp app;
  showDay(app, busyDay());
  const auto cutout = find::byType<HomeTutorialCutout>();
  EXPECT_FALSE(app.tester.any(cutout));

  app.cubit->onTutorialSectionChange(AppTutorialSectionEnum::homeListing);
  app.settle();
  ASSERT_TRUE(app.tester.any(cutout));
  const ui::Rect screen = app.tester.getRect(cutout);
  const std::optional<ui::Rect> hole = app.tester.state<HomeTutorialCutoutState>(cutout).hole();
  ASSERT_TRUE(hole.has_value()) << "the chip is laid out, so the tint has its hole";
  // The hole is the Classes chip: around its title, clear of its neighbours.
  const ui::Rect classes = app.tester.getRect(find::text("Classes"));
  // The hole is measured from the cutout's own corner, while getRect and getCenter give screen
  // positions, so the cutout's offset is added before they are compared.
  const ui::Rect clear{hole->left + screen.left, hole->top + screen.top, hole->width, hole->height};
  // The far corner is taken half a unit inside the text, so that an edge shared with the hole does
  // not count as outside.
  EXPECT_TRUE(clear.contains(classes.topLeft()) && clear.contains({classes.right() - 0.5, classes.bottom() - 0.5}))
      << "hole " << clear.left << "," << clear.top << " " << clear.width << "x" << clear.height;
  EXPECT_FALSE(clear.contains(app.tester.getCenter(find::text("All"))));
  EXPECT_FALSE(clear.contains(app.tester.getCenter(find::text("Exam"))));
  EXPECT_LT(clear.height, 60);
  const auto& drawn = app.tester.widget<ui::TourCutout>(find::byType<ui::TourCutout>());
  EXPECT_EQ(drawn.veilColor, (ui::Color{0xCCECECEC}));
  EXPECT_EQ(app.tester.widget<ui::CustomScrollView>(find::byType<ui::CustomScrollView>()).physics, ui::ScrollPhysics::never)
      << "the list holds still under the tutorial";
  // The tint is drawn only: a tap still reaches the chips.
  app.tester.tap(find::text("Exam"));
  app.settle();
  EXPECT_EQ(app.cubit->state().selectType, DashboardScreenFiltersEnum::exams);

  app.cubit->onTutorialSectionChange(AppTutorialSectionEnum::none);
  app.settle();
  EXPECT_FALSE(app.tester.any(cutout));
  EXPECT_EQ(app.tester.widget<ui::CustomScrollView>(find::byType<ui::CustomScrollView>()).physics, ui::ScrollPhysics::always);
}

TEST(HomePage, AFailedLoadShowsItsToastOnceAndKeepsTheContent) {
  DashboardScreenApp app;
  showDay(app, busyDay());
  app.tester.pump(std::chrono::seconds(3));
  app.cubit->getHomePageData();
  app.settle();
  app.answerScreenLoad(std::unexpected(Failure(ServerFailure("No connection"))));
  EXPECT_EQ(ui::openToasts(app.tester), std::vector<std::string>{"No connection"});
  EXPECT_TRUE(app.tester.any(find::text("Lab write-up"))) << "the previous content stays";
  // The toast has to be gone before the side loads arrive, otherwise the empty check after them
  // could not tell an old toast from a new one.
  app.tester.pump(std::chrono::seconds(3));
  ASSERT_TRUE(ui::openToasts(app.tester).empty());
  // Later states of the same failure (the week ahead arriving) show nothing more.
  app.answerSideLoads(busyDay(), weekAhead());
  app.tester.pump();
  EXPECT_TRUE(ui::openToasts(app.tester).empty());
  // A new failure is told again.
  app.cubit->getHomePageData();
  app.settle();
  app.answerScreenLoad(std::unexpected(Failure(ServerFailure("No connection"))));
  EXPECT_EQ(ui::openToasts(app.tester), std::vector<std::string>{"No connection"});
  app.tester.pump(std::chrono::seconds(3));
}

TEST(HomePage, PullToRefreshReloadsTheDay) {
  DashboardScreenApp app;
  showDay(app, busyDay());
  const std::size_t loads = app.screenLoads().size();
  // The title matches in full because no user name is set here; with one, the greeting goes on
  // after a comma. The pull starts at the top of the list, where dragging down goes past its edge.
  app.tester.drag(find::text("Good morning"), {0, 300});
  app.tester.pump();
  EXPECT_EQ(app.screenLoads().size(), loads + 1);
  EXPECT_TRUE(app.tester.state<ui::RefreshIndicatorState>(find::byType<ui::RefreshIndicator>()).isRefreshing());
  // Only the screen load is answered, so the refresh spinner must end without waiting for the side
  // loads.
  app.answerScreenLoad(busyDay());
  EXPECT_FALSE(app.tester.state<ui::RefreshIndicatorState>(find::byType<ui::RefreshIndicator>()).isRefreshing());
}

TEST(HomePage, ReturningToTheForegroundReloadsOnce) {
  DashboardScreenApp app;
  showDay(app, busyDay());
  const std::size_t loads = app.screenLoads().size();
  // The steps into the background are sent one by one, and none of them may start a load; only the
  // return below does.
  for (auto state : {ui::AppLifecycleState::inactive, ui::AppLifecycleState::hidden, ui::AppLifecycleState::paused})
    app.tester.setAppLifecycleState(state);
  app.settle();
  EXPECT_EQ(app.screenLoads().size(), loads);
  app.tester.setAppLifecycleState(ui::AppLifecycleState::resumed);
  app.settle();
  EXPECT_EQ(app.screenLoads().size(), loads + 1);
  app.answerScreenLoad(busyDay());
}

TEST(HomePage, TheManualOptionOfTheAddScheduleSheetOpensTheClassForm) {
  DashboardScreenApp app;
  // The empty day is needed: the button that opens the sheet belongs to the quick actions, which
  // the unfiltered empty state shows.
  showDay(app, dayOf({}));
  app.tester.tap(find::text("Scan your timetable"));
  app.settle();
  ASSERT_EQ(ui::openBottomSheets(app.tester).size(), 1u);
  EXPECT_TRUE(app.tester.any(find::text("Add your schedule")));
  EXPECT_TRUE(app.tester.any(find::text("RECOMMENDED")));
  app.tester.tap(find::text("Add a class manually"));
  app.settle();
  EXPECT_TRUE(ui::openBottomSheets(app.tester).empty());
  EXPECT_EQ(app.router->location(), "/add-new-event-screen");
  // The stub page prints an int passed as the route's extra, so the 1 proves that the form was
  // opened with that value and not without an extra.
  EXPECT_TRUE(app.tester.any(find::text("New entry 1")));
  EXPECT_EQ(app.createOrigin->value(), std::optional<std::string>("/home-screen"));
  EXPECT_EQ(app.navigation.analytics->events, std::vector<std::string>{"manual_entry_started"});
}

TEST(HomePage, TheScannerOptionPushesTheScanner) {
  DashboardScreenApp app;
  showDay(app, dayOf({}));
  app.tester.tap(find::text("Scan your timetable"));
  app.settle();
  app.tester.tap(find::text("Use the AI scanner"));
  app.settle();
  EXPECT_TRUE(ui::openBottomSheets(app.tester).empty());
  EXPECT_EQ(app.router->location(), "/onboarding-camera-screen");
}

TEST(HomePageRangeLabel, ShortensWithinAMonth) {
  struct Case {
    const char* note;
    DateTime from, to;
    const char* label;
  };
  // The zone is pinned before the cases are built, because their local dates are made right there;
  // otherwise they would hang on the machine's own zone.
  ZonePin zone("Europe/Berlin");
  const Case cases[] = {
      {"one day", DateTime::local(2026, 3, 12), DateTime::local(2026, 3, 12), "Mar 12"},
      {"one month", DateTime::local(2026, 3, 12), DateTime::local(2026, 3, 15), "Mar 12 – 15"},
      {"across months", DateTime::local(2026, 3, 30), DateTime::local(2026, 4, 2), "Mar 30 – Apr 2"},
      {"across years", DateTime::local(2026, 12, 30), DateTime::local(2027, 1, 3), "Dec 30 – Jan 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(homeRangeLabel(c.from, c.to), c.label);
  }
}

}  // namespace
}  // namespace home_page_test
}  // namespace plannora
