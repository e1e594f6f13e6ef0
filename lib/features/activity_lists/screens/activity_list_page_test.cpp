// The list screens as a student uses them: the task list's tick veil, filters, complete all
// and see-all page; the error toast; the empty states and their first-entry buttons; and the
// schedule screen's tabs and add button.
#include "lib/features/activity_lists/screens/activity_list_page.h"

#include <gtest/gtest.h>

#include "lib/design/widgets/common/custom_loader.h"
#include "lib/features/activity_lists/screens/list_screens_fakes_testing.h"
#include "lib/features/activity_lists/screens/see_all_screen.h"
#include "platform/ui/icon.h"
#include "platform/ui/material_icons.h"

namespace plannora {
namespace activity_list_page_test {
namespace {

using testing::ListScreensApp;
using testing::taskEntry;
namespace find = ui::find;

// Finder icon for a row's check mark. It matches once per ticked or unticked task row, so a test
// with several rows has to narrow it with first().
const ui::IconData kTick{ui::material_icons::kCheck};

// One whole day, from midnight to a second before the next, as the holiday row of both schedule
// tests.
ScheduleItem springBreak() {
  ScheduleItem holiday;
  holiday.id = "h1";
  holiday.entityType = ScheduleItemType::holiday;
  holiday.metaData.name = "Spring break";
  holiday.startTime = "2025-03-20T00:00:00.000";
  holiday.endTime = "2025-03-20T23:59:59.000";
  return holiday;
}

// Follows one tick through its whole round trip: held, released, list reloaded, then a second tick
// that fails. The request log tells the two endings apart, since only the successful tick adds an
// entry to it.
TEST(TasksPageView, ATickShowsTheVeilUntilTheListHasReloaded) {
  ListScreensApp app("/activities-screen/tasks-screen");
  auto& pages = app.tasks->tasks.pages;
  pages[{"present", 1}] = {taskEntry("a", "Essay", "2025-03-12T17:00:00.000")};
  // Stands in for the server's change: the scripted page is replaced by the same task with its new
  // completed value, so the reload that follows returns a ticked row. Without it the second tap
  // would send "complete a" again.
  app.activities->onTicked = [&](const std::string& id, bool completed) {
    pages[{"present", 1}] = {taskEntry(id, "Essay", "2025-03-12T17:00:00.000", completed)};
  };
  // Parks the fake's tick on a one-shot, which leaves time to look at the screen while the tick is
  // still running.
  app.activities->holdTicks = std::make_shared<OneShot<bool>>();
  app.show();
  EXPECT_TRUE(app.tester.any(find::text("Tasks")));
  EXPECT_TRUE(app.tester.any(find::text("Essay")));
  EXPECT_EQ(app.tasks->tasks.requests, std::vector<std::string>{"present 1"});

  app.tester.tap(find::byIcon(kTick));
  // A single frame draws the veil; the tick cannot finish here, because its one-shot has not been
  // set.
  app.tester.pump();
  EXPECT_TRUE(app.tester.any(find::byType<CustomLoader>())) << "the veil covers the list while the tick runs";
  // Resumes the parked tick, which then calls onTicked and reports success. The second "present 1"
  // checked below is the reload this causes.
  app.activities->holdTicks->set(true);
  app.settle();
  EXPECT_FALSE(app.tester.any(find::byType<CustomLoader>()));
  EXPECT_EQ(app.activities->ticks, std::vector<std::string>{"complete a"});
  EXPECT_EQ(app.tasks->tasks.requests, (std::vector<std::string>{"present 1", "present 1"}));

  // A failed tick only ends the veil.
  app.activities->holdTicks.reset();
  // With the hold gone the tick runs straight to its failure. The fake logs a tick before failing
  // it, so the call still shows up in ticks, as "incomplete a" because the reloaded row was
  // already complete, while the request count stays at 2.
  app.activities->failTicks = true;
  app.tester.tap(find::byIcon(kTick));
  app.settle();
  EXPECT_EQ(app.activities->ticks, (std::vector<std::string>{"complete a", "incomplete a"}));
  EXPECT_EQ(app.tasks->tasks.requests.size(), 2u);
  EXPECT_FALSE(app.tester.any(find::byType<CustomLoader>()));
}

// Switches filters to show which switches reach the repository, then completes the overdue tasks.
// No page is scripted for "past", so that filter gets a successful but empty answer.
TEST(TasksPageView, FiltersAreCachedAndCompleteAllSendsEveryShownTask) {
  ListScreensApp app("/activities-screen/tasks-screen");
  auto& pages = app.tasks->tasks.pages;
  pages[{"present", 1}] = {taskEntry("a", "Essay", "2025-03-12T17:00:00.000")};
  // Two entries, because the banner's text counts them and the bulk call has to carry both ids.
  pages[{"overdue", 1}] = {taskEntry("late1", "Old essay", "2025-03-01T17:00:00.000"),
                           taskEntry("late2", "Old sheet", "2025-03-08T17:00:00.000")};
  app.show();
  app.tester.tap(find::text("Past"));
  app.settle();
  EXPECT_EQ(app.tasks->tasks.requests, (std::vector<std::string>{"present 1", "past 1"}));
  app.tester.tap(find::text("Upcoming"));
  app.settle();
  EXPECT_EQ(app.tasks->tasks.requests.size(), 2u) << "Upcoming comes from the cache";
  EXPECT_TRUE(app.tester.any(find::text("Essay")));

  app.tester.tap(find::text("Overdue"));
  app.settle();
  EXPECT_TRUE(app.tester.any(find::text("2 overdue tasks")));
  app.tester.tap(find::text("Mark all as complete"));
  app.settle();
  // One inner list means one call that carries both ids in list order, not one call per task.
  EXPECT_EQ(app.activities->completedAll, (std::vector<std::vector<std::string>>{{"late1", "late2"}}));
  EXPECT_EQ(app.tasks->tasks.requests.back(), "overdue 1") << "the list reloads after completing all";
}

TEST(TasksPageView, SeeAllShowsTheGroupAndTicksItLocally) {
  ListScreensApp app("/activities-screen/tasks-screen");
  // Both tasks are due on 12 March and so share one group, which gives the single "See all" link
  // asserted below. The second starts out completed, so the later check on it shows that ticking
  // the first leaves it alone.
  app.tasks->tasks.pages[{"present", 1}] = {taskEntry("a", "Essay", "2025-03-12T17:00:00.000"),
                                            taskEntry("b", "Lab report", "2025-03-12T18:00:00.000", true)};
  app.show();
  ASSERT_EQ(app.tester.count(find::text("See all")), 1u);
  app.tester.tap(find::text("See all"));
  app.settle();
  EXPECT_EQ(app.router->location(), "/activities-screen/tasks-screen/see-all-screen");
  EXPECT_TRUE(app.tester.any(find::text("2 Tasks")));
  EXPECT_TRUE(app.tester.any(find::textContaining("Tasks - ")));

  // Counted after the see-all page has opened, so that the comparison at the end covers the tick
  // alone.
  const std::size_t listRequests = app.tasks->tasks.requests.size();
  app.tester.tap(find::byIcon(kTick).first());
  app.settle();
  EXPECT_EQ(app.activities->ticks, std::vector<std::string>{"complete a"});
  // Reads the items from the page's own state, as the tick must show up there without a new answer
  // from the repository.
  auto& page = app.tester.state<SeeAllScreenState>(find::byType<SeeAllScreen>());
  EXPECT_TRUE(page.items().at(0).completed);
  EXPECT_TRUE(page.items().at(1).completed);
  EXPECT_EQ(app.tasks->tasks.requests.size(), listRequests) << "nothing is reloaded from the server";
}

TEST(TasksPageView, AFailedPageShowsItsMessageAsAToastAndLogsIt) {
  ListScreensApp app("/activities-screen/tasks-screen");
  // Has to be set before show(), because page 1 is requested as soon as the page is created.
  app.tasks->tasks.fail = ServerFailure("The planner is resting");
  app.show();
  EXPECT_TRUE(app.tester.any(find::text("The planner is resting")));
  const auto& events = app.navigation.analytics->events;
  EXPECT_NE(std::find(events.begin(), events.end(), "error_log"), events.end());
  app.tester.pump(std::chrono::seconds(10));  // the toast goes
  EXPECT_FALSE(app.tester.any(find::text("The planner is resting")));
}

// Runs the five lists with nothing scripted, so each gets an empty first page. A new app is built
// per case; its destructor unregisters the services, which lets the next case register the same
// types again.
TEST(ActivityPages, EachEmptyListShowsItsStateAndAddsTheRightKind) {
  struct Case {
    const char* location;
    const char* title;
    const char* emptyText;
    const char* button;  // empty: no first-entry button
    const char* opened;
  };
  // The number in the last column is the form index handed to the new-entry route, whose stub
  // prints it: 2 for exams, 0 for tasks, 4 for activities.
  const Case cases[] = {
      {"/activities-screen/exam-screen", "Exams", "No exams scheduled", "Add your first exam", "New entry 2"},
      {"/activities-screen/tasks-screen", "Tasks", "You're all caught up!", "Add your first task", "New entry 0"},
      {"/activities-screen/xtra-screen", "Activities", "No activities planned", "Add an activity", "New entry 4"},
      {"/activities-screen/classes-screen", "Classes", "Add a Class", "", ""},
      {"/activities-screen/holidays-screen", "Holiday", "Add holiday", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.location);
    ListScreensApp app(c.location);
    app.show();
    EXPECT_TRUE(app.tester.any(find::text(c.title)));
    EXPECT_TRUE(app.tester.any(find::text(c.emptyText)));
    // Looks at the first character, since an empty literal is still a non-null pointer.
    if (*c.button) {
      app.tester.tap(find::text(c.button));
      app.settle();
      EXPECT_TRUE(app.tester.any(find::text(c.opened)));
      // The new-entry flow must know which list it was opened from, so the origin has to equal
      // this list's own path.
      EXPECT_EQ(app.createOrigin->value(), std::optional<std::string>(c.location));
    }
  }
}

TEST(ClassesPageView, ThePastFilterSaysNoPreviousWithTheClassWord) {
  ListScreensApp app("/activities-screen/classes-screen");
  // The settings value is replaced as a whole: copy it, change the one field, set it back. Doing
  // this before show() puts the word in place for the first build.
  GlobalSettingsData lessons = app.settings->value();
  lessons.taughtSessionName = TaughtSessionsModel{"Lessons", TaughtSessionsEnum::lessons};
  app.settings->setValue(lessons);
  app.show();
  EXPECT_TRUE(app.tester.any(find::text("Lessons")));
  EXPECT_TRUE(app.tester.any(find::text("Add a Lesson")));
  app.tester.tap(find::text("Past"));
  app.settle();
  EXPECT_TRUE(app.tester.any(find::text("No Previous Lessons")));
}

TEST(ScheduleScreen, OpensBothTabsAndAddsOnTheTabShown) {
  ListScreensApp app("/activities-screen/schedule-screen");
  GlobalSettingsData words = app.settings->value();
  words.taughtSessionName = TaughtSessionsModel{"Lessons", TaughtSessionsEnum::lessons};
  app.settings->setValue(words);
  const ScheduleItem holiday = springBreak();
  app.activities->holidays.pages[{"present", 1}] = {holiday};
  app.show();
  // The class tab asks with an empty order, so the log entry is the separating space and the page
  // number. Both tabs have loaded by the time the screen settles, though only one is shown.
  EXPECT_EQ(app.activities->classes.requests, std::vector<std::string>{" 1"});
  EXPECT_EQ(app.activities->holidays.requests, std::vector<std::string>{"present 1"});
  EXPECT_TRUE(app.tester.any(find::text("Schedule")));
  EXPECT_TRUE(app.tester.any(find::text("Add Lessons")));
  EXPECT_TRUE(app.tester.any(find::textContaining("Your schedule is empty! Add your first class here.")));

  // Taken from the settings rather than written out, as the tab and its add button both use this
  // word.
  const std::string holidayLabel = app.settings->getDayOffName();
  app.tester.tap(find::text(holidayLabel));
  app.settle();
  EXPECT_EQ(app.activities->holidays.requests.size(), 2u) << "the switch reloads the tab";
  EXPECT_TRUE(app.tester.any(find::text("Add " + holidayLabel)));
  app.tester.tap(find::text("Add " + holidayLabel));
  app.settle();
  EXPECT_TRUE(app.tester.any(find::text("New entry 3")));
}

// A row of either tab opens its detail page at the class list's detail path, pushed over the
// schedule screen (back returns to it); the first tap on the screen reaches the row.
TEST(ScheduleScreen, ARowOpensItsDetailPageAboveTheSchedule) {
  ListScreensApp app("/activities-screen/schedule-screen");
  ScheduleItem lesson;
  lesson.id = "c1";
  lesson.entityType = ScheduleItemType::subject;
  lesson.metaData.name = "Algebra";
  lesson.metaData.module = "Algebra";
  lesson.startTime = "2025-03-11T09:00:00.000";
  lesson.endTime = "2025-03-11T10:00:00.000";
  const ScheduleItem holiday = springBreak();
  // Keyed by the empty order the schedule's class tab sends; an entry under "present" would not be
  // found.
  app.activities->classes.pages[{"", 1}] = {lesson};
  app.activities->holidays.pages[{"present", 1}] = {holiday};
  app.show();

  struct Case {
    const char* row;
    const char* page;
  };
  const Case cases[] = {{"Algebra", "subject-details-screen"}, {"Spring break", "holiday-details-screen"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    // The holiday row is on the other tab, so that tab is opened first. The std::string makes this
    // a comparison of text, not of two pointers.
    if (c.page == std::string("holiday-details-screen")) {
      app.tester.tap(find::text(app.settings->getDayOffName()));
      app.settle();
    }
    ASSERT_TRUE(app.tester.any(find::text(c.row)));
    // The lesson has "Algebra" as both name and module, so the text may match more than once.
    app.tester.tap(find::text(c.row).first());
    app.settle();
    EXPECT_EQ(app.router->location(), std::string("/activities-screen/classes-screen/") + c.page);
    EXPECT_TRUE(app.tester.any(find::text(c.page)));
    // Going back puts the schedule on screen again, which the next case needs as its starting
    // point.
    app.router->pop();
    app.settle();
    EXPECT_EQ(app.router->location(), "/activities-screen/schedule-screen");
  }
}

}  // namespace
}  // namespace activity_list_page_test
}  // namespace plannora
