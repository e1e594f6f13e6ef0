// The dashboard's state holder against scripted use cases: superseded loads, the week ahead's
// generations, ticking, the widget write chain, the notifiers and the background tasks.
#include "lib/features/home/home_page_cubit.h"

#include <gtest/gtest.h>

#include "lib/features/home/screens/home_page.h"

#include "lib/features/common/testing/dashboard_entries_testing.h"
#include "lib/features/home/home_page_cubit_testing.h"
#include "platform/core/json.h"

namespace plannora {
namespace home_page_cubit_test {
namespace {

using namespace testing;

// The sample entries share Tuesday 10 March 2026, the day the fixture's clock starts on at 09:00.
// This class is therefore the first thing still to come.
ScheduleItem mathClass() {
  return classAt({.id = "c1", .subject = "Math", .subjectId = "s-math", .start = "2026-03-10T10:00:00",
                  .end = "2026-03-10T11:00:00"});
}
ScheduleItem examEntry() {
  return examAt({.id = "e1", .subject = "Biology", .start = "2026-03-10T13:00:00", .end = "2026-03-10T14:00:00"});
}
// Due at 18:00, after the class and the exam, so it comes last on a timeline. The flag gives the
// same task as the server would return it after a tick.
ScheduleItem essay(bool completed = false) {
  return taskDue({.id = "t1", .title = "Essay", .due = "2026-03-10T18:00:00", .completed = completed});
}

// Keeps the order of the list, so comparing the result checks the sorting as well as the members.
std::vector<std::string> idsOf(const std::vector<ScheduleItem>& items) {
  std::vector<std::string> ids;
  for (const auto& i : items) ids.push_back(i.id);
  return ids;
}

// Two loads overlap and the older one is answered as well. Its day must leave no trace: no
// entries, no error and no end of the loading state.
TEST(HomePageCubit, ASupersededLoadEndsSilentlyAndOnlyTheNewestDayIsShown) {
  DashboardFixture f;
  auto cubit = f.make();
  cubit->getHomePageData();
  // Settling lets the load reach the scripted use case, which records the call and leaves it open
  // until the test answers it.
  f.settle();
  ASSERT_EQ(f.screenLoads().size(), 1u);

  // The user taps the Exams chip while the first answer is already on its way.
  cubit->onStudyItemTypeSelected(DashboardScreenFiltersEnum::exams);
  // There is no settle between the tap and this answer, so the old load is handed a valid day
  // although it has already been replaced.
  f.dashboard->answer(f.screenLoads()[0], dayOf({mathClass(), examEntry()}));
  EXPECT_TRUE(cubit->state().pageLoading);
  f.settle();
  ASSERT_EQ(f.screenLoads().size(), 2u);
  // Each load carries its own cancel token; the first one's is cancelled while the second request
  // goes out with the chip's entity type.
  EXPECT_TRUE(f.dashboard->calls[f.screenLoads()[0]].params.cancelToken->isCancelled());
  EXPECT_EQ(f.dashboard->calls[f.screenLoads()[1]].params.entityType, "EXAM");
  // Still loading, because the second request is open. Had the first answer been accepted, the
  // schedule would hold c1 here.
  EXPECT_TRUE(cubit->state().loading) << "the superseded day must not be shown";
  EXPECT_FALSE(cubit->state().hasError);
  EXPECT_TRUE(cubit->state().data->schedule.empty());

  f.dashboard->answer(f.screenLoads()[1], dayOf({examEntry()}));
  f.settle();
  EXPECT_FALSE(cubit->state().loading);
  EXPECT_FALSE(cubit->state().pageLoading);
  EXPECT_FALSE(cubit->state().hasError);
  // Only the exam from the second answer is shown; the maths class of the first never appears.
  EXPECT_EQ(idsOf(cubit->state().data->schedule), std::vector<std::string>{"e1"});
  EXPECT_EQ(cubit->state().examCount, 1);
  cubit->close();
}

// The first load succeeds and the second fails, which shows that an error is added to the state
// without clearing the day already on screen.
TEST(HomePageCubit, AFailedLoadShowsItsMessageAndKeepsTheLists) {
  DashboardFixture f;
  auto cubit = f.make();
  cubit->getHomePageData();
  f.settle();
  f.dashboard->answer(f.screenLoads()[0], dayOf({mathClass()}));
  f.settle();
  cubit->getHomePageData();
  f.settle();
  // The failure's own text becomes the state's errorMessage, as the check below shows.
  f.dashboard->answer(f.screenLoads()[1], std::unexpected(Failure(NetworkFailure())));
  f.settle();
  EXPECT_TRUE(cubit->state().hasError);
  EXPECT_EQ(cubit->state().errorMessage, "No Internet Connection");
  EXPECT_EQ(idsOf(cubit->state().data->schedule), std::vector<std::string>{"c1"});
  cubit->close();
}

// Starts two week-ahead loads and answers the second one first, so that the older answer arrives
// last and has to be dropped.
TEST(HomePageCubit, WeekAheadAnswersOutOfOrderKeepTheNewest) {
  DashboardFixture f;
  auto cubit = f.make();
  cubit->getHomePageData();
  f.settle();
  cubit->getHomePageData();
  f.settle();
  // Neither day has been answered yet, so the week ahead is requested alongside the day and does
  // not wait for it.
  ASSERT_EQ(f.calendar->calls.size(), 2u);
  // The range starts tomorrow and covers seven whole days: from 11 March at midnight to the last
  // second of 17 March.
  EXPECT_EQ(f.calendar->calls[0].params.startDate, "2026-03-11T00:00:00.000");
  EXPECT_EQ(f.calendar->calls[0].params.endDate, "2026-03-17T23:59:59.000");

  const auto newest = classAt({.id = "new", .subject = "Art", .start = "2026-03-11T09:00:00", .end = "2026-03-11T10:00:00"});
  const auto oldest = classAt({.id = "old", .subject = "Art", .start = "2026-03-12T09:00:00", .end = "2026-03-12T10:00:00"});
  f.calendar->answer(1, weekOf({newest}));
  f.settle();
  // This answer belongs to the first generation. The counter has moved on since, so the answer
  // must not replace the newer items.
  f.calendar->answer(0, weekOf({oldest}));
  f.settle();
  EXPECT_EQ(idsOf(cubit->state().weekAheadItems), std::vector<std::string>{"new"});
  ASSERT_TRUE(cubit->state().tomorrowSection);
  // The newest class is on 11 March, which is tomorrow, so it also fills the tomorrow section.
  EXPECT_EQ(idsOf(cubit->state().tomorrowSection->items()), std::vector<std::string>{"new"});
  cubit->close();
}

// Tomorrow has its own section and the later one runs from Thursday 12 March to the end of the
// user's week. A Monday week ends on the 15th, giving the 12th to the 15th, four days; a Sunday
// week ends on the 14th, giving three.
TEST(HomePageCubit, WeekAheadSplitsByTheUsersFirstDayOfTheWeek) {
  struct Case {
    const char* note;
    DayOfWeekEnum firstDay;
    int laterDays;  // days in the later-this-week section; -1: none
  };
  // Tuesday 10 March: tomorrow is Wednesday 11.
  const Case cases[] = {
      {"a Monday week runs to Sunday the 15th", DayOfWeekEnum::mon, 4},
      {"a Sunday week runs to Saturday the 14th", DayOfWeekEnum::sun, 3},
      {"a Wednesday week ends today: only tomorrow", DayOfWeekEnum::wed, -1},
      {"a Thursday week ends tomorrow: no later days", DayOfWeekEnum::thu, -1},
      {"no choice counts as Monday", DayOfWeekEnum::none, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.note);
    // Each case gets its own fixture, so call index 0 is that case's own week-ahead request.
    DashboardFixture f;
    GlobalSettingsData settings = GlobalSettingsData::makeEmpty();
    settings.firstDay = {"", c.firstDay};
    // The first day is set before the cubit is made, so the cubit meets it as an existing setting
    // and not as a change.
    f.settings->setValue(settings);
    auto cubit = f.make();
    cubit->getHomePageData();
    f.settle();
    // An empty week is enough, because the sections are made of days and not of entries: a day
    // without entries is still counted.
    f.calendar->answer(0, weekOf({}));
    f.settle();
    ASSERT_TRUE(cubit->state().tomorrowSection);
    EXPECT_EQ(cubit->state().tomorrowSection->days.size(), 1u);
    // When the week ends today or tomorrow the section is absent altogether, not present with zero
    // days.
    if (c.laterDays < 0) {
      EXPECT_FALSE(cubit->state().laterThisWeekSection);
    } else {
      ASSERT_TRUE(cubit->state().laterThisWeekSection);
      EXPECT_EQ(static_cast<int>(cubit->state().laterThisWeekSection->days.size()), c.laterDays);
    }
    cubit->close();
  }
}

// Follows one tick through both of its requests: the tick itself, then the reload of the day. The
// veil must cover the two without a gap.
TEST(HomePageCubit, TickShowsTheVeilUntilTheReloadedDayArrives) {
  DashboardFixture f;
  auto cubit = f.make();
  cubit->getHomePageData();
  f.settle();
  f.dashboard->answer(f.screenLoads()[0], dayOf({essay()}));
  f.settle();

  cubit->onToggleTaskComplete(cubit->state().taskItems.front());
  f.settle();
  EXPECT_TRUE(cubit->state().isTogglingComplete);
  ASSERT_EQ(f.complete->calls.size(), 1u);
  // The use case is given only the task's id. Which of the two use cases is called depends on the
  // task's completed flag.
  EXPECT_EQ(f.complete->calls[0].params, "t1");
  EXPECT_TRUE(f.incomplete->calls.empty());
  EXPECT_FALSE(cubit->state().taskItems.front().completed) << "the tick is not applied ahead of the server";

  // A successful tick starts a second load of the day, and only that load's answer changes the
  // row.
  f.complete->answer(0, true);
  f.settle();
  EXPECT_TRUE(cubit->state().isTogglingComplete) << "the veil stays while the day reloads";
  ASSERT_EQ(f.screenLoads().size(), 2u);
  f.dashboard->answer(f.screenLoads()[1], dayOf({essay(true)}));
  f.settle();
  EXPECT_FALSE(cubit->state().isTogglingComplete);
  EXPECT_TRUE(cubit->state().taskItems.front().completed);
  // The count is derived from the reloaded day, in which the server reports the essay as
  // completed.
  EXPECT_EQ(cubit->state().tasksDone, 1);

  // A completed task is unticked through the other request.
  cubit->onToggleTaskComplete(cubit->state().taskItems.front());
  f.settle();
  // The task now in the state is completed, so the same call goes to the other use case. That
  // request is left open and close() ends it.
  EXPECT_EQ(f.incomplete->calls.size(), 1u);
  cubit->close();
}

TEST(HomePageCubit, AFailedTickOnlyLiftsTheVeil) {
  DashboardFixture f;
  auto cubit = f.make();
  cubit->getHomePageData();
  f.settle();
  f.dashboard->answer(f.screenLoads()[0], dayOf({essay()}));
  f.settle();
  // This has to be a copy, since the state is compared with it after the veil has gone up and come
  // down.
  const HomePageState before = cubit->state();

  cubit->onToggleTaskComplete(before.taskItems.front());
  f.settle();
  f.complete->answer(0, std::unexpected(Failure(ServerFailure("Task not found"))));
  f.settle();
  // Comparing the whole state covers more than the veil: a failed tick may set no error, message
  // or changed list either.
  EXPECT_EQ(cubit->state(), before);
  EXPECT_EQ(f.screenLoads().size(), 1u) << "no reload after a failed tick";
  cubit->close();
}

// One day holds an entry for each rule: what counts as overdue, what goes on the timeline, which
// events are usable and which entries are counted.
TEST(HomePageCubit, DerivedFieldsOfTheDay) {
  DashboardFixture f;
  auto cubit = f.make();
  cubit->getHomePageData();
  f.settle();
  // This task and the next have the same due time, but only this one carries the overDue flag.
  // Only it reaches overdueItems, so the flag decides and not the date.
  const auto overdue = taskDue({.id = "late", .title = "Late", .due = "2026-03-09T10:00:00", .overDue = true});
  const auto yesterday = taskDue({.id = "yday", .title = "Yesterday", .due = "2026-03-09T10:00:00"});
  const auto holiday = session(ScheduleItemType::holiday, {.id = "h", .subject = "Spring break",
                                                           .start = "2026-03-10T00:00:00", .end = "2026-03-10T23:59:00"});
  const ICalData goodEvent{.title = "Club", .description = "Chess club", .startTime = "2026-03-10T12:00:00",
                           .endTime = "2026-03-10T13:00:00"};
  // The end time cannot be parsed, so this event must be left out without affecting the valid one
  // beside it.
  const ICalData badEvent{.title = "Broken", .startTime = "2026-03-10T12:00:00", .endTime = "whenever"};
  f.dashboard->answer(f.screenLoads()[0],
                      dayOf({mathClass(), examEntry(), essay(), overdue, yesterday, holiday}, {goodEvent, badEvent}));
  f.settle();

  const HomePageState& s = cubit->state();
  EXPECT_EQ(idsOf(s.overdueItems), std::vector<std::string>{"late"});
  std::vector<std::string> timeline;
  // Entries made from iCal events have no id here, so the title stands in for it.
  for (const auto& e : s.timelineEntries) timeline.push_back(e.item.id.empty() ? e.item.metaData.title : e.item.id);
  // Ordered by time: 10:00, 12:00, 13:00 and the essay at 18:00. The overdue task, yesterday's
  // task and the holiday are not on it.
  EXPECT_EQ(timeline, (std::vector<std::string>{"c1", "Club", "e1", "t1"}));
  EXPECT_EQ(s.iCalData.size(), 1u);
  EXPECT_EQ(s.iCalData[0].metaData.description, "Chess club");
  // Unlike the timeline, the task list keeps the older tasks. They arrive after the essay but come
  // out before it, and the two with equal due times keep their order.
  EXPECT_EQ(idsOf(s.taskItems), (std::vector<std::string>{"late", "yday", "t1"}));
  EXPECT_EQ(s.tasksDone, 0);
  EXPECT_TRUE(s.showProgressCard);
  // The holiday is held in a field of its own, and neither it nor the Club event raises the class
  // count.
  ASSERT_TRUE(s.holidayItem);
  EXPECT_EQ(s.holidayItem->id, "h");
  EXPECT_EQ(s.classCount, 1);
  EXPECT_EQ(s.examCount, 1);
  EXPECT_FALSE(s.showTrackProgressPrompt);
  EXPECT_TRUE(s.showLegend);

  // With the Exams chip the tasks still describe the whole day, but no progress card.
  cubit->onStudyItemTypeSelected(DashboardScreenFiltersEnum::exams);
  f.settle();
  // The answer to the filtered request still holds the essay, which is how the task list can be
  // filled under the Exams chip.
  f.dashboard->answer(f.screenLoads()[1], dayOf({examEntry(), essay()}));
  f.settle();
  EXPECT_EQ(idsOf(cubit->state().taskItems), std::vector<std::string>{"t1"});
  EXPECT_FALSE(cubit->state().showProgressCard);
  EXPECT_FALSE(cubit->state().showLegend);
  // The new day has no holiday, so the one from the previous day must not linger.
  EXPECT_FALSE(cubit->state().holidayItem);
  cubit->close();
}

// The screen's day and the widgets' day come from one answer. Merging the events into the first
// must not change the second.
TEST(HomePageCubit, TheWidgetDayNeverTakesTheScreensICalEntries) {
  DashboardFixture f;
  auto cubit = f.make();
  cubit->getHomePageData();
  f.settle();
  const ICalData event{.title = "Club", .startTime = "2026-03-10T12:00:00", .endTime = "2026-03-10T13:00:00"};
  f.dashboard->answer(f.screenLoads()[0], dayOf({mathClass()}, {event}));
  f.settle();
  // The class plus the merged event: the screen's copy has taken the iCal entry.
  ASSERT_EQ(cubit->state().data->schedule.size(), 2u);
  // A later write (the week ahead arrives) still sees only the day's own entries.
  f.bridge->values.clear();
  // Clearing the store first means that the documents read below come from the write this answer
  // sets off.
  f.calendar->answer(0, weekOf({}));
  f.settle();
  const auto today = json::decode(f.bridge->values.at("_glanceSnapshotJson")).as_object();
  // One item, the class; with the event merged in there would be two.
  EXPECT_EQ(today.at("largeItems").as_array().size(), 1u);
  EXPECT_EQ(f.bridge->values.at("_currentClassScheduleJson").find("Club"), std::string::npos);
  cubit->close();
}

// Each widget has its own run of saves ending in a reload. A failed save ends that run only, and
// neither the other widgets nor the next write are held up.
TEST(HomePageCubit, WritesAreChainedAndAFailedWriterStopsOnlyItself) {
  DashboardFixture f;
  f.bridge->failingKeys = {"_glanceSnapshotJson"};
  auto cubit = f.make();
  cubit->getHomePageData();
  f.settle();
  f.dashboard->answer(f.screenLoads()[0], dayOf({mathClass(), essay()}));
  f.settle();
  // The glance widget's lines are missing altogether, its reload included, so it is not told to
  // redraw from a document that was not saved.
  const std::vector<std::string> firstWrite = {
      "save _upnextTitle", "save _upnextTime", "reload UpNextWidget",
      "save _theme", "save _currentClassScheduleJson", "save _currentClassScheduleNextDayJson", "reload UpNextClassWidgetV2",
      "save _theme", "save dueTasksTimelineJson", "save _todoSnapshotJson", "save _todoSnapshotNextDayJson",
      "reload DueTaskWidget"};
  EXPECT_EQ(f.bridge->log, firstWrite);
  EXPECT_EQ(f.bridge->values.at("_upnextTitle"), "Essay");

  // The next write runs in full once the key can be written again.
  f.bridge->failingKeys.clear();
  f.bridge->log.clear();
  // The overdue answer sets off another write even though it brings no tasks.
  f.overdueTasks->answer(0, ActivitiesModel{.success = true});
  f.settle();
  EXPECT_NE(std::ranges::find(f.bridge->log, "reload GlanceWidget"), f.bridge->log.end());
  // Twelve lines as in the first write, plus three from the glance widget's run, which now gets to
  // its end.
  EXPECT_EQ(f.bridge->log.size(), 15u);
  cubit->close();
}

// Covers two cases that look alike: signed out, the widgets' documents are left as they are;
// signed in with an empty day, they are overwritten with blank content.
TEST(HomePageCubit, NothingIsWrittenWhileSignedOutAndAnEmptyDayBlanksTheNextTask) {
  DashboardFixture f;
  // An empty token means that no user is signed in. An immediate result is returned without the
  // test having to answer the call.
  f.accessToken->immediate = Result<std::string>("");
  auto cubit = f.make();
  cubit->getHomePageData();
  f.settle();
  f.dashboard->answer(f.screenLoads()[0], dayOf({mathClass()}));
  f.settle();
  EXPECT_TRUE(f.bridge->log.empty());

  f.accessToken->immediate = Result<std::string>("token");
  cubit->getHomePageData();
  f.settle();
  f.dashboard->answer(f.screenLoads()[1], dayOf({}));
  f.settle();
  // The keys are written with a placeholder and an empty time rather than skipped, so an old task
  // does not stay on the widget.
  EXPECT_EQ(f.bridge->values.at("_upnextTitle"), "No upcoming task.");
  EXPECT_EQ(f.bridge->values.at("_upnextTime"), "");
  EXPECT_EQ(json::decode(f.bridge->values.at("_todoSnapshotJson")).as_object().at("totalCount").as_int64(), 0);
  cubit->close();
}

// The iCal view sends no filtered request whose answer could end the loading state, so the flags
// have to be lowered on its own path.
TEST(HomePageCubit, TheICalFilterFromTheNotifierNeverLeavesTheShimmerOn) {
  DashboardFixture f;
  auto cubit = f.make();
  cubit->listenToTheHomeWidgetStateChange();
  f.filter->setValue(DashboardScreenFiltersEnum::iCal);  // a widget tap opened the dashboard on the iCal chip
  // The listener runs inside setValue and sets the notifier back at once, before the loop has
  // turned.
  EXPECT_EQ(f.filter->value(), DashboardScreenFiltersEnum::none);
  f.settle();
  EXPECT_TRUE(f.screenLoads().empty()) << "the iCal view asks for no filtered day";
  // The unfiltered day is still loaded, and the events shown on this chip come from its answer.
  ASSERT_EQ(f.widgetDayLoads().size(), 1u);
  const ICalData event{.title = "Club", .startTime = "2026-03-10T12:00:00", .endTime = "2026-03-10T13:00:00"};
  f.dashboard->answer(f.widgetDayLoads()[0], dayOf({mathClass()}, {event}));
  f.settle();
  EXPECT_FALSE(cubit->state().loading);
  EXPECT_FALSE(cubit->state().pageLoading);
  EXPECT_EQ(cubit->state().selectType, DashboardScreenFiltersEnum::iCal);
  // The maths class is in the same answer but is not an iCal event, so only Club is shown.
  ASSERT_EQ(cubit->state().timelineEntries.size(), 1u);
  EXPECT_EQ(cubit->state().timelineEntries[0].item.metaData.title, "Club");
  cubit->close();
}

// The refresh notifier is shared by several parts of the app, so the cubit must react to its own
// mode and leave the others untouched.
TEST(HomePageCubit, RefreshSignalsReloadTheDayOnlyForTheDashboard) {
  DashboardFixture f;
  auto cubit = f.make();
  cubit->listenToRefreshStream();
  f.refresh->setValue(RefreshModes::profile);
  f.settle();
  EXPECT_TRUE(f.screenLoads().empty());
  // A signal meant for another screen keeps its value; resetting it here would take it away from
  // its receiver.
  EXPECT_EQ(f.refresh->value(), RefreshModes::profile);

  f.refresh->setValue(RefreshModes::dashboard);
  f.settle();
  ASSERT_EQ(f.screenLoads().size(), 1u);
  EXPECT_EQ(f.refresh->value(), RefreshModes::dashboard) << "set back only once the day is loaded";
  f.dashboard->answer(f.screenLoads()[0], dayOf({}));
  f.settle();
  // Returning to none marks the refresh as done, which happens only after the answer has been
  // handled.
  EXPECT_EQ(f.refresh->value(), RefreshModes::none);
  // A listener attached through a listenTo call is detached through its matching remove call
  // before the cubit is closed.
  cubit->removeRefreshStreamListener();
  cubit->close();
}

// The shown day follows the clock through a school day without a reload, and the new day is
// loaded after midnight (it kept yesterday's day until something else reloaded it).
TEST(HomePageCubit, TheShownDayFollowsTheClockAndMidnightLoadsTheNextDay) {
  DashboardFixture f;  // 09:00
  auto cubit = f.make();
  cubit->getHomePageData();
  f.settle();
  f.dashboard->answer(f.screenLoads()[0], dayOf({mathClass(), examEntry()}));  // 10-11, 13-14
  f.settle();
  // Reads the state afresh on each call, because a tick replaces the entries. A missing id fails
  // the test, and the value returned then is one that no step expects.
  const auto statusOf = [&](const std::string& id) {
    for (const auto& e : *cubit->state().timelineEntries)
      if (e.item.id == id) return e.status;
    ADD_FAILURE() << id << " is not on the timeline";
    return HomeTimelineStatus::completed;
  };
  struct Step {
    int minutesLater;  // since the previous step
    HomeTimelineStatus math, exam;
  };
  // Minutes add up from 09:00, and each step lands a minute past a boundary so that the tick has
  // seen it. An entry that is over reads as upcoming, not completed: maths at 11:01, and both at
  // 23:01.
  const std::vector<Step> steps = {
      {0, HomeTimelineStatus::upNext, HomeTimelineStatus::upcoming},
      {61, HomeTimelineStatus::onNow, HomeTimelineStatus::upcoming},     // 10:01
      {60, HomeTimelineStatus::upcoming, HomeTimelineStatus::upNext},    // 11:01: maths is over
      {120, HomeTimelineStatus::upcoming, HomeTimelineStatus::onNow},    // 13:01
      {600, HomeTimelineStatus::upcoming, HomeTimelineStatus::upcoming}, // 23:01
  };
  for (const Step& step : steps) {
    // Advancing the clock is enough to run the ticks that fall due; no settle is needed before the
    // statuses are read.
    f.now.clock().advance(std::chrono::minutes(step.minutesLater));
    SCOPED_TRACE(step.minutesLater);
    EXPECT_EQ(statusOf("c1"), step.math);
    EXPECT_EQ(statusOf("e1"), step.exam);
  }
  EXPECT_EQ(f.screenLoads().size(), 1u) << "the day is derived again, not asked for again";

  // 23:01 plus an hour is 00:01 on 11 March, a date other than the one the shown day was asked
  // for, so the tick loads instead of deriving again.
  f.now.clock().advance(std::chrono::minutes(60));  // 00:01 on Wednesday
  ASSERT_EQ(f.screenLoads().size(), 2u) << "the new day is loaded after midnight";
  f.dashboard->answer(f.screenLoads()[1], dayOf({}));
  f.settle();
  EXPECT_TRUE(cubit->state().timelineEntries->empty());
  // Ten more ticks within the new day must find its date already recorded and ask for nothing.
  f.now.clock().advance(std::chrono::minutes(10));
  EXPECT_EQ(f.screenLoads().size(), 2u) << "once per new day";
  cubit->close();
  f.now.clock().advance(std::chrono::minutes(10));
  EXPECT_EQ(f.screenLoads().size(), 2u) << "a closed dashboard no longer follows the clock";
}

TEST(HomePageCubit, ClosingCancelsTheRequestInFlightAndEmitsNothingMore) {
  DashboardFixture f;
  auto cubit = f.make();
  cubit->getHomePageData();
  f.settle();
  // The token is copied out before closing. Copies share one cancelled state, so this one reports
  // what happened to the request's own.
  const CancelToken token = *f.dashboard->calls[f.screenLoads()[0]].params.cancelToken;
  cubit->close();
  EXPECT_TRUE(token.isCancelled());
  f.settle();
  // The cancelled load may not report its end on a closed cubit, so the state stays as it was when
  // close() was called.
  EXPECT_TRUE(cubit->state().loading);
}

// Uses a real scheduler on a database file in place of scripted use cases, so the checks read what
// was actually registered.
TEST(HomePageCubit, BackgroundTasksAreRegisteredWithoutTokensAndOnlyWhenSignedIn) {
  DashboardFixture f;
  auto scheduler = std::move(*BackgroundTaskScheduler::open(f.stores.data.dataDir().path() / "background_tasks.sqlite"));
  std::shared_ptr<BackgroundTaskScheduler> shared = std::move(scheduler);
  auto service = std::make_shared<WorkManagerService>(shared);
  // A leftover registration proves the cancelling step: the exact comparison below would fail if
  // this one survived.
  ASSERT_TRUE(shared->registerPeriodicTask({"stale", "stale", std::chrono::hours(3), ""}));
  auto collaborators = f.collaborators();
  collaborators.cancelAllTasks = std::make_shared<CancelAllTasksUseCase>(service);
  collaborators.registerPeriodicTask = std::make_shared<RegisterPeriodicTaskUseCase>(service);
  auto cubit = HomePageCubit::create(collaborators);

  cubit->manageWorkManager();
  f.settle();
  // Both tasks run hourly with the same input. The comparison is exact, so a token or any other
  // value added to that input would fail it.
  const std::vector<PeriodicTaskRegistration> expected = {
      {"com.plannora.app.BackgroundAppRefresh", "com.plannora.app.BackgroundAppRefresh", std::chrono::hours(1),
       R"({"baseUrl":"http://127.0.0.1:8080"})"},
      {"com.plannora.app.WidgetRefresh", "com.plannora.app.WidgetRefresh", std::chrono::hours(1),
       R"({"baseUrl":"http://127.0.0.1:8080"})"}};
  EXPECT_EQ(*shared->registeredTasks(), expected);

  f.accessToken->immediate = Result<std::string>("");
  cubit->manageWorkManager();
  f.settle();
  // Signed out, the existing registrations are still cancelled and no new ones follow, so the list
  // ends up empty.
  EXPECT_TRUE(shared->registeredTasks()->empty());
  cubit->close();
}

// The day is printed in the user's formats: a new choice in the settings is a new state, so the
// dashboard redraws its times at once even when the day itself is the same.
TEST(HomePageCubit, ANewTimeOrDateFormatRedrawsTheDay) {
  DashboardFixture f;
  auto cubit = f.make();
  // A copy from before the changes, needed for the two comparisons at the end.
  const HomePageState before = cubit->state();
  GlobalSettingsData settings = f.settings->value();
  settings.timeFormat = TimeFormatModel{"24 hrs (Eg. 15:00)", TimeFormatEnum::hm};
  // The listener runs inside setValue, so the new format is in the state straight away, without
  // settling the loop or loading the day.
  f.settings->setValue(settings);
  EXPECT_EQ(cubit->state().timeFormat, TimeFormatEnum::hm);
  settings.dateFormat = DateFormatModel{"2022, Jan 1", DateFormatEnum::yMMMd};
  f.settings->setValue(settings);
  EXPECT_EQ(cubit->state().dateFormat, DateFormatEnum::yMMMd);
  EXPECT_FALSE(cubit->state() == before);
  // A changed state alone would not redraw anything if this predicate overlooked the formats.
  EXPECT_TRUE(homeBodyChanged(before, cubit->state())) << "the dashboard's body is drawn again";
  cubit->close();
}

TEST(HomePageCubit, NotifiersMirrorTheUserAndTheWording) {
  DashboardFixture f;
  UserModel ada;
  ada.firstName = "Ada";
  // The user and the dismissed flag are set before the cubit is made, so the checks below cover
  // what create() copies and not what a listener delivers.
  f.user->setValue(ada);
  f.stores.preferences->setFirstTaskCardDismissed();
  auto cubit = f.make();
  EXPECT_EQ(cubit->state().user.firstName, "Ada");
  EXPECT_TRUE(cubit->state().firstTaskCardDismissed);
  cubit->listenToPersonaliseNameSettingsNotifier();
  f.personalised->setValue({.taughtSessionName = {"Lessons", TaughtSessionsEnum::lessons}, .noOfWeeks = 2});
  EXPECT_EQ(cubit->state().personalisedTaughtSessionName.label, "Lessons");
  // The number from the settings reaches daysToDisplay unchanged.
  EXPECT_EQ(cubit->state().daysToDisplay, 2);
  cubit->removeToPersonaliseNameSettingsNotifier();
  cubit->close();
  ada.firstName = "Grace";
  // The state holds its own copy of the user, so neither the edited local object nor the notifier
  // can change it after close().
  f.user->setValue(ada);  // no listener left on a closed cubit
  EXPECT_EQ(cubit->state().user.firstName, "Ada");
}

}  // namespace
}  // namespace home_page_cubit_test
}  // namespace plannora
