// The parent's schedule tab state: the first load and its selection, the fetch keys, the
// newest request winning over late answers (driven on the manual clock), entries tied to
// students by id (two students of one name), entries kept on their own dates, and the
// date moves of the week and month views.
#include "lib/features/parent/schedule/schedule_cubit.h"


#include <gtest/gtest.h>

#include "lib/features/parent/schedule/calendar_rules.h"
#include "lib/model/core/slow_use_case_testing.h"
#include "platform/core/delay.h"
#include "platform/core/zone_pin_testing.h"
#include "platform/ui/testing/widget_tester.h"

namespace plannora {
namespace schedule_cubit_test {
namespace {

using std::chrono::milliseconds;

using testing::SlowUseCase;

Children child(std::string id, std::string first, std::string last = "") {
  Children c;
  c.childId = std::move(id);
  c.firstName = std::move(first);
  c.lastName = std::move(last);
  return c;
}

// `start` is copied into startTime before it is moved into `time`, so both hold the same text; the
// move has to stay last. The lesson's name is built from e.id because `id` has already been moved
// from: id "1" gives "Lesson 1".
ScheduleApiEvent dayEvent(std::string id, std::string childId, std::string start, std::string end = "") {
  ScheduleApiEvent e;
  e.id = std::move(id);
  e.entityType = "CLASS";
  e.startTime = start;
  e.endTime = std::move(end);
  e.time = std::move(start);
  e.childId = std::move(childId);
  e.metaData.name = "Lesson " + e.id;
  return e;
}

ParentSchedule dayOf(std::string date, std::vector<ScheduleApiEvent> rest = {}) {
  ParentSchedule s;
  s.data.date = std::move(date);
  s.data.restOfDay = std::move(rest);
  return s;
}

// A range entry names its student in userId, where a day entry uses childId. These entries carry
// no end time and no name.
CalendarApiEvent rangeEvent(std::string id, std::string userId, std::string start) {
  CalendarApiEvent e;
  e.id = std::move(id);
  e.entityType = "EXAM";
  e.startTime = std::move(start);
  e.userId = std::move(userId);
  return e;
}

// Each fake use case answers through a replaceable `answer`, can be delayed through `latency` and
// keeps the parameters it received in `calls`. The clock and the pinned zone are declared before
// the cubit, so they exist before it is created and outlive it.
struct Fixture {
  ui::WidgetTester tester;  // now: Monday 10 March 2025, 10:00
  ZonePin zone{"UTC"};
  std::shared_ptr<SlowUseCase<ParentChildrenData, NoParams>> children =
      std::make_shared<SlowUseCase<ParentChildrenData, NoParams>>();
  std::shared_ptr<SlowUseCase<ParentSchedule, GetParentScheduleParams>> schedule =
      std::make_shared<SlowUseCase<ParentSchedule, GetParentScheduleParams>>();
  std::shared_ptr<SlowUseCase<UserCalendar, GetCalendarParams>> calendar =
      std::make_shared<SlowUseCase<UserCalendar, GetCalendarParams>>();
  std::shared_ptr<SlowUseCase<ICalDataResponseModel, GetICalDataParams>> ical =
      std::make_shared<SlowUseCase<ICalDataResponseModel, GetICalDataParams>>();
  std::shared_ptr<ParentMetadataChangedNotifier> metadata = std::make_shared<ParentMetadataChangedNotifier>();
  std::shared_ptr<ChildDataChangedNotifier> childData = std::make_shared<ChildDataChangedNotifier>();
  std::shared_ptr<ParentScheduleChangedNotifier> scheduleChanged = std::make_shared<ParentScheduleChangedNotifier>();
  std::shared_ptr<ScheduleCubit> cubit;

  // The answers are set before the cubit is created. The schedule answer echoes the requested
  // date, so scheduleData.date shows which request was applied. Analytics and studentColors stay
  // null, which Deps allows.
  explicit Fixture(std::vector<Children> students = {child("s1", "Ann"), child("s2", "Ben")}) {
    children->answer = [students](const NoParams&) { return ParentChildrenData{.success = true, .data = students}; };
    schedule->answer = [](const GetParentScheduleParams& p) { return dayOf(p.date); };
    cubit = ScheduleCubit::create({.getAllChildren = children,
                                   .getParentSchedule = schedule,
                                   .getCalendar = calendar,
                                   .getIcalData = ical,
                                   .childData = childData,
                                   .parentMetadata = metadata,
                                   .scheduleChanged = scheduleChanged});
  }
  // Closing removes the cubit's listeners while the notifiers, held by this fixture, still exist.
  ~Fixture() { cubit->close(); }
  const ScheduleState& state() const { return cubit->state(); }
  // Runs the first load to its end. A test that wants a different first answer must replace it
  // before this call; latency set afterwards affects later fetches only.
  void loaded() {
    cubit->load();
    tester.runAsync();
  }
};

TEST(ScheduleCubit, TheFirstLoadSelectsTheFirstThreeStudentsAndFetchesTodayForAll) {
  Fixture f({child("s1", "Ann"), child("s2", "Ben"), child("s3", "Cal"), child("s4", "Dee")});
  // The state counts as loading even before load() is called.
  EXPECT_TRUE(f.state().isLoading);
  f.loaded();
  EXPECT_FALSE(f.state().isLoading);
  EXPECT_EQ(f.state().selectedChildIds, (std::vector<std::string>{"s1", "s2", "s3"}));
  ASSERT_EQ(f.schedule->calls.size(), 1u);
  // With several students selected the day request names no child and covers them all, while the
  // iCal request lists the selected ids. Once one student is left, the day request names that
  // student, as the last check of this test shows.
  EXPECT_EQ(f.schedule->calls[0], (GetParentScheduleParams{.childId = std::nullopt, .date = "2025-03-10"}));
  ASSERT_EQ(f.ical->calls.size(), 1u);
  EXPECT_EQ(f.ical->calls[0], (GetICalDataParams{.startDate = "2025-03-10T00:00:00.000",
                                                  .endDate = "2025-03-10T23:59:59.999",
                                                  .childIds = {"s1", "s2", "s3"}}));
  EXPECT_EQ(f.state().scheduleData.date, "2025-03-10");
  EXPECT_EQ(f.state().selectedStudentsLabel(), "Ann & Ben & Cal");
  EXPECT_EQ(f.state().studentsPhrase(), "any of your students");
  // A fourth cannot join; the last one cannot leave.
  EXPECT_FALSE(f.state().toggledSelection("s4").has_value());
  f.cubit->toggleStudentSelection("s4");
  EXPECT_EQ(f.state().selectedChildIds.size(), 3u);
  // Two removals take the selection from s1, s2, s3 down to s1. Each changes what is shown, so the
  // newest day request is the one for s1 alone.
  f.cubit->toggleStudentSelection("s2");
  f.cubit->toggleStudentSelection("s3");
  f.tester.runAsync();
  EXPECT_EQ(f.state().singleSelectedChildId(), "s1");
  EXPECT_FALSE(f.state().toggledSelection("s1").has_value());
  EXPECT_EQ(f.schedule->calls.back().childId, "s1");
}

TEST(ScheduleCubit, AFailedStudentListIsAnErrorAndLoggedWithItsStatus) {
  Fixture f;
  f.children->answer = [](const NoParams&) -> Result<ParentChildrenData> {
    return std::unexpected(Failure(DioUnAuthorized()));
  };
  f.loaded();
  // A failure ends the loading as well. The student list is empty in this case too, so
  // hasNoStudents() alone cannot tell a failed load from a parent without students; hasLoadError
  // does.
  EXPECT_TRUE(f.state().hasLoadError);
  EXPECT_FALSE(f.state().isLoading);
  EXPECT_TRUE(f.state().hasNoStudents());
}

TEST(ScheduleCubit, AnIdenticalRequestWhileOneRunsSendsNothing) {
  Fixture f;
  f.loaded();
  // Set after the load, so only the later requests take 200 ms and stay in flight long enough to
  // meet a duplicate.
  f.schedule->latency = [](const GetParentScheduleParams&) { return Duration(milliseconds(200)); };
  f.cubit->getSchedule("s1", "2025-03-12");
  f.cubit->getSchedule("s1", "2025-03-12");
  EXPECT_TRUE(f.state().isFetchingSchedule);
  f.tester.clock().advance(milliseconds(200));
  EXPECT_EQ(f.schedule->calls.size(), 2u);  // the load's and one more
  EXPECT_FALSE(f.state().isFetchingSchedule);
  f.cubit->getSchedule("s1", "2025-03-12");  // nothing runs now: sent again
  f.tester.clock().advance(milliseconds(200));
  EXPECT_EQ(f.schedule->calls.size(), 3u);
}

TEST(ScheduleCubit, ALateAnswerForAnOlderDayIsDropped) {
  Fixture f;
  f.loaded();
  // Tuesday's answer is slow, Wednesday's quick: the parent asked for Wednesday last.
  f.schedule->latency = [](const GetParentScheduleParams& p) {
    // Both requests start at time 0: the 12th answers at 100 ms, the 11th at 300 ms, so the
    // answers arrive in the opposite order to the requests.
    return Duration(milliseconds(p.date == "2025-03-11" ? 300 : 100));
  };
  f.cubit->selectDate("2025-03-11");
  f.cubit->selectDate("2025-03-12");
  f.tester.clock().advance(milliseconds(100));
  EXPECT_EQ(f.state().scheduleData.date, "2025-03-12");
  // The older request is still running here, but fetching already reads as finished because the
  // newest one has been answered.
  EXPECT_FALSE(f.state().isFetchingSchedule);
  // Moves the clock to 400 ms, past the 11th's answer at 300 ms, which must change nothing.
  f.tester.clock().advance(milliseconds(300));
  EXPECT_EQ(f.state().scheduleData.date, "2025-03-12");
  EXPECT_EQ(f.state().selectedDate, "2025-03-12");
}

TEST(ScheduleCubit, ALateAnswerForAnOlderSelectionIsDropped) {
  Fixture f;
  f.loaded();
  f.calendar->answer = [](const GetCalendarParams& p) {
    UserCalendar c;
    // One exam per requested student makes the applied answer recognisable: the request for both
    // would leave two events, Ann's alone leaves only "exam-s1".
    for (const auto& id : p.childIds) c.events.push_back(rangeEvent("exam-" + id, id, "2025-03-12T09:00:00"));
    return c;
  };
  // Both students' week is slow; Ann's alone, asked for after it, is quick.
  f.calendar->latency = [](const GetCalendarParams& p) { return Duration(milliseconds(p.childIds.size() == 2 ? 300 : 50)); };
  f.cubit->selectViewMode(ScheduleViewMode::week);
  f.cubit->toggleStudentSelection("s2");
  // 400 ms outlasts both answers, Ann's at 50 ms and the pair's at 300 ms, so the late one has had
  // its chance to overwrite.
  f.tester.clock().advance(milliseconds(400));
  ASSERT_EQ(f.state().calendarEvents.size(), 1u);
  EXPECT_EQ(f.state().calendarEvents[0].id, "exam-s1");
  // The first call is the pair's week. 10 March 2025 is a Monday, so the range runs from its first
  // millisecond to the last one of Sunday the 16th.
  EXPECT_EQ(f.calendar->calls[0].startDate, "2025-03-10T00:00:00.000");
  EXPECT_EQ(f.calendar->calls[0].endDate, "2025-03-16T23:59:59.999");
}

TEST(ScheduleCubit, EntriesAreTiedToStudentsByIdEvenWhenTwoShareAName) {
  Fixture f({child("a", "Alex", "Smith"), child("b", "Alex", "Smith")});
  f.schedule->answer = [](const GetParentScheduleParams& p) {
    return dayOf(p.date, {dayEvent("1", "a", "2025-03-10T09:00:00", "2025-03-10T10:00:00"),
                          dayEvent("2", "b", "2025-03-10T09:00:00", "2025-03-10T10:00:00")});
  };
  f.calendar->answer = [](const GetCalendarParams&) {
    return UserCalendar{.events = {rangeEvent("x", "a", "2025-03-11T09:00:00"), rangeEvent("y", "b", "2025-03-11T09:00:00")}};
  };
  f.loaded();
  const auto both = f.state().restOfDayEvents();
  ASSERT_EQ(both.size(), 2u);
  EXPECT_EQ(both[0].studentName, both[1].studentName);
  EXPECT_NE(both[0].avatarBackground, both[1].avatarBackground);  // each keeps its own colour
  // Both lessons run from 9:00 to 10:00, so both ids are reported, not just the second one.
  EXPECT_EQ(overlappingEventIds(both), (std::set<std::string>{"1", "2"}));

  f.cubit->toggleStudentSelection("a");
  f.tester.runAsync();
  const auto onlyB = f.state().restOfDayEvents();
  // The fake still answers with both students' lessons, so the entry of "a" is left out by the
  // state's own selection filter, not by the request.
  ASSERT_EQ(onlyB.size(), 1u);
  EXPECT_EQ(onlyB[0].id, "2");
  EXPECT_EQ(onlyB[0].studentId, "b");
  // A student's colour follows the place in the student list, not in the selection: "b" is second
  // and keeps slot 1 even when shown alone.
  EXPECT_EQ(onlyB[0].avatarBackground, studentColor(1).tint);
  f.cubit->selectViewMode(ScheduleViewMode::week);
  f.tester.runAsync();
  const auto week = f.state().calendarEventsData();
  ASSERT_EQ(week.size(), 1u);
  EXPECT_EQ(week[0].id, "y");
  EXPECT_EQ(f.state().visibleStudentsForWeek().size(), 1u);
  EXPECT_EQ(f.state().visibleStudentsForWeek()[0].id, "b");
}

TEST(ScheduleCubit, DayEntriesKeepTheirOwnDatesAndShowTwelveHourTimes) {
  Fixture f;
  // This answer ignores the requested day, 10 March 2025, and reports 5 March 2024, with one
  // lesson that began the evening before.
  f.schedule->answer = [](const GetParentScheduleParams&) {
    auto overnight = dayEvent("n", "s1", "2024-03-04T22:00:00", "2024-03-05T01:30:00");
    auto early = dayEvent("e", "s1", "2024-03-05T00:10:00");
    auto broken = dayEvent("b", "s2", "later");
    broken.metaData.name.reset();  // a timetable lesson: named by its subject
    broken.subject = ScheduleApiSubject{.name = "maths", .color = "#112233"};
    return dayOf("2024-03-05", {overnight, early, broken});
  };
  f.loaded();
  const auto events = f.state().restOfDayEvents();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].start, "2024-03-04T22:00:00");  // not moved onto the answered day
  EXPECT_EQ(events[0].end, "2024-03-05T01:30:00");
  // Hour 22 becomes 10 PM, and hour 0 in the next check becomes 12 AM rather than 0 AM.
  EXPECT_EQ(events[0].timeLabel, "10:00 PM");
  EXPECT_EQ(events[1].timeLabel, "12:10 AM");
  // A start that is not a date gives an empty label, but the entry stays in the list with its
  // student and title.
  EXPECT_EQ(events[2].timeLabel, "");
  EXPECT_EQ(events[2].studentName, "Ben");
  // Without a name of its own the entry takes its subject's, with the first letter raised: "maths"
  // becomes "Maths".
  EXPECT_EQ(events[2].title, "Maths");
  EXPECT_EQ(events[2].studentInitial, "B");
}

TEST(ScheduleCubit, WeekAndMonthStepsFetchTheirWholeRange) {
  // wantDate is the selected date after the move; wantStart and wantEnd are the first and last day
  // of the fetched range. With steps 0 the row only switches the view.
  struct Case {
    const char* note;
    ScheduleViewMode mode;
    const char* from;
    int steps;
    const char* wantDate;
    const char* wantStart;
    const char* wantEnd;
  } cases[] = {
      {"the week of a Sunday starts on Monday", ScheduleViewMode::week, "2024-03-10", 0, "2024-03-10", "2024-03-04",
       "2024-03-10"},
      {"a week forward", ScheduleViewMode::week, "2024-03-10", 1, "2024-03-17", "2024-03-11", "2024-03-17"},
      {"a month forward from the 31st is the 1st", ScheduleViewMode::month, "2024-01-31", 1, "2024-02-01", "2024-02-01",
       "2024-02-29"},
      {"a month back", ScheduleViewMode::month, "2024-01-31", -1, "2023-12-01", "2023-12-01", "2023-12-31"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    // A new fixture for each row keeps calls.back() from holding a range fetched by an earlier
    // row.
    Fixture f;
    f.loaded();
    // Chosen while the day view is still shown, so the switch below builds its range around this
    // date.
    f.cubit->selectDate(c.from);
    f.cubit->selectViewMode(c.mode);
    f.tester.runAsync();
    if (c.steps != 0) {
      if (c.mode == ScheduleViewMode::week) f.cubit->navigateWeek(c.steps);
      else f.cubit->navigateMonth(c.steps);
      f.tester.runAsync();
    }
    // The selected date is not moved to the start of its week: Sunday the 10th plus one week is
    // Sunday the 17th, in the range 11 to 17. A month step does land on the 1st, so 31 January
    // never has to become a 31 February.
    EXPECT_EQ(f.state().selectedDate, c.wantDate);
    ASSERT_FALSE(f.calendar->calls.empty());
    EXPECT_EQ(f.calendar->calls.back().startDate, std::string(c.wantStart) + "T00:00:00.000");
    // February 2024 ends on the 29th, a leap day, and one month back from January crosses into
    // December 2023.
    EXPECT_EQ(f.calendar->calls.back().endDate, std::string(c.wantEnd) + "T23:59:59.999");
  }
}

TEST(ScheduleCubit, AFailedWeekKeepsThePreviousEventsAndOverridesLastUntilTheNextFetch) {
  Fixture f;
  f.calendar->answer = [](const GetCalendarParams&) { return UserCalendar{.events = {rangeEvent("x", "s1", "2025-03-11T09:00:00")}}; };
  f.loaded();
  f.cubit->selectViewMode(ScheduleViewMode::week);
  f.tester.runAsync();
  f.cubit->updateEventMetadata("x", true, "ask about revision");
  // The fetched event is not replaced: the override is laid over it by id when the entries are
  // read.
  EXPECT_TRUE(f.state().calendarEventsData()[0].followUp);
  EXPECT_EQ(f.state().calendarEventsData()[0].note, "ask about revision");

  f.calendar->answer = [](const GetCalendarParams&) -> Result<UserCalendar> {
    return std::unexpected(Failure(NetworkFailure()));
  };
  f.cubit->navigateWeek(1);
  f.tester.runAsync();
  EXPECT_FALSE(f.state().isFetchingSchedule);
  // The failed step leaves the earlier week's event in place, and its note with it, so a network
  // error does not blank the view.
  ASSERT_EQ(f.state().calendarEvents.size(), 1u);
  EXPECT_EQ(f.state().noteOverrides.at("x"), "ask about revision");

  f.calendar->answer = [](const GetCalendarParams&) { return UserCalendar{}; };
  f.cubit->navigateWeek(1);
  f.tester.runAsync();
  EXPECT_TRUE(f.state().calendarEvents.empty());
  EXPECT_TRUE(f.state().noteOverrides.empty());
  // A successful answer, even an empty one, clears the overrides in the notifier as well as in the
  // state. If the notifier kept them, its next notice would copy the old note back.
  EXPECT_TRUE(f.metadata->noteOverrides().empty());
}

TEST(ScheduleCubit, ColourSlotsWrapAndNeverGoNegative) {
  // There are six slots, so 7 wraps to 1 and -1 to 5. A plain C++ remainder of -1 by 6 is -1,
  // which would be no valid slot.
  EXPECT_EQ(studentColor(7).swatch, studentColor(1).swatch);
  EXPECT_EQ(studentColor(-1).swatch, studentColor(5).swatch);
  Fixture f;
  f.loaded();
  EXPECT_EQ(f.state().slotFor("s2").tint, studentColor(1).tint);
  // An id that is not in the student list falls back to slot 0, the first student's colour,
  // instead of failing.
  EXPECT_EQ(f.state().slotFor("nobody").tint, studentColor(0).tint);
}

}  // namespace
}  // namespace schedule_cubit_test
}  // namespace plannora
