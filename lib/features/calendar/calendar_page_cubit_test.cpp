// The calendar's state holder against scripted use cases: the windows it asks for, overtaken
// answers, unreadable entries, filters, the connected calendars, moves and ticks.
#include "lib/features/calendar/calendar_page_cubit.h"

#include <gtest/gtest.h>

#include "lib/features/calendar/calendar_answers_testing.h"
#include "lib/features/common/testing/dashboard_entries_testing.h"
#include "lib/features/common/testing/scripted_use_case_testing.h"
#include "lib/model/core/fixed_now_testing.h"
#include "lib/shell/shell_stores_testing.h"

namespace plannora {
namespace calendar_page_cubit_test {
namespace {

using namespace testing;
// The tests keep this handle to read the recorded calls and answer them, while the cubit holds the
// same object as its use case.
template <class R, class P>
using Scripted = std::shared_ptr<ScriptedUseCase<R, P>>;
template <class R, class P>
Scripted<R, P> scripted() {
  return std::make_shared<ScriptedUseCase<R, P>>();
}

// Everything a cubit needs, with the clock and the server side under the test's control. A use
// case with `immediate` set answers by itself; otherwise its calls stay open, recorded in `calls`,
// until the test answers them by index. That lets a test choose the order in which answers arrive.
struct CalendarFixture {
  // Tuesday 10 March 2026, 09:00 in Berlin.
  FixedNow now{"Europe/Berlin", 2026, 3, 10, 9, 0};
  DeviceStores stores;
  Scripted<CalendarEventsDataModel, CalendarPageParam> calendar = scripted<CalendarEventsDataModel, CalendarPageParam>();
  Scripted<ICalDataResponseModel, GetICalDataParams> ical = scripted<ICalDataResponseModel, GetICalDataParams>();
  Scripted<ICalUrlListResponseModel, NoParams> feeds = scripted<ICalUrlListResponseModel, NoParams>();
  Scripted<DataFilters, NoParams> getFilters = scripted<DataFilters, NoParams>();
  Scripted<bool, DataFilters> setFilters = scripted<bool, DataFilters>();
  Scripted<CreateResponseModel, UpdateClassParams> updateClass = scripted<CreateResponseModel, UpdateClassParams>();
  Scripted<ExamsResponseModel, ExamsUpdateParams> updateExams = scripted<ExamsResponseModel, ExamsUpdateParams>();
  Scripted<TaskResponseModel, UpdateTasksParams> updateTasks = scripted<TaskResponseModel, UpdateTasksParams>();
  Scripted<HolidayUpdateResponseModel, UpdateHolidayParams> updateHoliday =
      scripted<HolidayUpdateResponseModel, UpdateHolidayParams>();
  Scripted<bool, UpdateXtraParams> updateXtra = scripted<bool, UpdateXtraParams>();
  Scripted<bool, std::string> complete = scripted<bool, std::string>();
  std::shared_ptr<CalendarRefreshNotifyModel> calendarRefresh = std::make_shared<CalendarRefreshNotifyModel>();
  std::shared_ptr<RefreshNotifyModel> refresh = std::make_shared<RefreshNotifyModel>();
  std::shared_ptr<SettingsDataNotifier> settings = std::make_shared<SettingsDataNotifier>();
  std::shared_ptr<ScheduleUpdateNotifier> scheduleUpdate = std::make_shared<ScheduleUpdateNotifier>();

  // The loads that create() starts, and the filter writes, are answered right away so that most
  // tests need not script them. Windows, moves and ticks stay open.
  CalendarFixture() {
    getFilters->immediate = Result<DataFilters>(DataFilters{});
    setFilters->immediate = Result<bool>(true);
    // A successful answer with no feeds ends the load at the first try, so no retry is left
    // waiting on the clock.
    feeds->immediate = Result<ICalUrlListResponseModel>(ICalUrlListResponseModel{.success = true});
  }
  // Calls a test left open are released and the loop is run until idle, so that their coroutines
  // can finish while the clock and the use cases still exist.
  ~CalendarFixture() {
    calendar->releaseAll();
    ical->releaseAll();
    feeds->releaseAll();
    updateClass->releaseAll();
    updateExams->releaseAll();
    updateTasks->releaseAll();
    updateHoliday->releaseAll();
    updateXtra->releaseAll();
    complete->releaseAll();
    settle();
  }

  // create() starts its loads at once, so a test that wants other immediate answers or settings
  // has to put them in place before calling this.
  std::shared_ptr<CalendarPageCubit> make() {
    return CalendarPageCubit::create({.getCalendarData = calendar,
                                      .calendarRefreshNotifier = calendarRefresh,
                                      .refreshNotifyModel = refresh,
                                      .settingsDataNotifier = settings,
                                      .scheduleUpdateNotifier = scheduleUpdate,
                                      .getIcalData = ical,
                                      .getIcalUrls = feeds,
                                      .preferences = stores.preferences,
                                      .getDataFilters = getFilters,
                                      .setDataFilters = setFilters,
                                      .updateClass = updateClass,
                                      .updateExams = updateExams,
                                      .updateTasks = updateTasks,
                                      .updateHoliday = updateHoliday,
                                      .updateXtra = updateXtra,
                                      .completeTask = complete});
  }
  // Runs what is ready without moving the time: a pending delay needs advance() on the clock
  // first, then another settle().
  void settle() { now.clock().runUntilIdle(); }
  // Answers the newest entries request, then the iCal request that follows it.
  void answerWindow(std::vector<ScheduleItem> entries, std::vector<ICalData> events = {}) {
    // Needs at least one recorded call. The settle() between the two answers is needed too,
    // because the iCal request does not exist until the entries answer has been handled.
    calendar->answer(calendar->calls.size() - 1, weekOf(std::move(entries)));
    settle();
    ical->answer(ical->calls.size() - 1, ICalDataResponseModel{.success = true, .data = std::move(events)});
    settle();
  }
};

// Keeps the list's order, so comparing ids also checks the order of the entries.
std::vector<std::string> idsOf(const std::vector<ScheduleItem>& items) {
  std::vector<std::string> ids;
  for (const auto& i : items) ids.push_back(i.id);
  return ids;
}

// One hour on the fixture's own day, with an id that the move tests look for in the class update.
ScheduleItem mathClass() {
  return classAt({.id = "c1", .subject = "Math", .subjectId = "s-math", .start = "2026-03-10T10:00:00",
                  .end = "2026-03-10T11:00:00"});
}

TEST(CalendarPageCubit, StartsWithStoredOrDefaultFiltersSettingsAndNoWindow) {
  CalendarFixture f;
  GlobalSettingsData custom = GlobalSettingsData::makeEmpty();
  custom.firstDay = firstDayOfWeekList().back();
  // Set before the cubit exists, so this checks the read that create() does itself and not the
  // settings listener.
  f.settings->setValue(custom);
  auto cubit = f.make();
  f.settle();
  EXPECT_EQ(cubit->state().dataFilters, defaultDataFilters()) << "an empty stored list gives the six defaults";
  EXPECT_EQ(cubit->state().settingsData, custom);
  EXPECT_EQ(cubit->state().calendarPageEnum, CalendarPageEnum::days);
  EXPECT_TRUE(f.calendar->calls.empty()) << "the views ask for the first window";
  cubit->close();
}

// Checks both the one second wait and how the window follows from the view and the selected date
// in the state.
TEST(CalendarPageCubit, RefreshSignalAsksForTheViewsWindowAfterASecond) {
  struct Row {
    const char* note;
    CalendarPageEnum view;
    DateTime selected;
    const char* start;
    const char* end;
  };
  // The day row takes one day either side of 10 March. The week row takes 9 to 15 March, the week
  // of the 12th, with a whole week before and after. The month row starts on the first day of the
  // month before January and runs past the end of February.
  const Row rows[] = {
      {"day view", CalendarPageEnum::days, DateTime::local(2026, 3, 10), "2026-03-09T00:00:00.000",
       "2026-03-11T23:59:59.000"},
      {"week view", CalendarPageEnum::week, DateTime::local(2026, 3, 12), "2026-03-02T00:00:00.000",
       "2026-03-22T23:59:59.000"},
      {"month view", CalendarPageEnum::month, DateTime::local(2026, 1, 31), "2025-12-01T00:00:00.000",
       "2026-03-03T23:59:59.000"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.note);
    CalendarFixture f;
    auto cubit = f.make();
    // Neither call fetches by itself; they just set the state that the refresh reads after its
    // wait.
    cubit->updateCalendarView(row.view);
    cubit->setSelectedDate(row.selected);
    // The listener does not read this value. The change alone is the signal, and the window comes
    // from the selected date.
    f.calendarRefresh->setValue(DateTime::now());
    f.settle();
    EXPECT_TRUE(f.calendar->calls.empty()) << "nothing before the second has passed";
    // Exactly the length of the delay, so a longer wait in the cubit would fail the count below.
    f.now.clock().advance(std::chrono::seconds(1));
    f.settle();
    ASSERT_EQ(f.calendar->calls.size(), 1u);
    EXPECT_EQ(f.calendar->calls[0].params,
              (CalendarPageParam{.startDate = row.start, .endDate = row.end, .childId = std::nullopt}));
    // Answering the entries is what brings the iCal request out, so its count is checked after
    // this.
    f.answerWindow({mathClass()});
    ASSERT_EQ(f.ical->calls.size(), 1u);
    EXPECT_TRUE(f.ical->calls[0].params.childIds.empty());
    cubit->close();
  }
}

TEST(CalendarPageCubit, AViewsOwnWindowStartsAtMidnightAndTheChildTravels) {
  CalendarFixture f;
  auto cubit = f.make();
  // In the day view around 10 March the window starts on 9 March, although no date was ever
  // selected here.
  cubit->setChildId("kid-7");
  f.settle();
  ASSERT_EQ(f.calendar->calls.size(), 1u) << "a new child fetches the window around now";
  EXPECT_EQ(f.calendar->calls[0].params.startDate, "2026-03-09T00:00:00.000");
  EXPECT_EQ(f.calendar->calls[0].params.childId, std::optional<std::string>("kid-7"));
  f.answerWindow({});

  // The start carries a time of day to show that it is cut to midnight, while the end is passed on
  // as given.
  cubit->changeCalendarView(DateTime::local(2026, 3, 2, 13, 45, 10), DateTime::local(2026, 3, 8, 23, 59, 59));
  f.settle();
  ASSERT_EQ(f.calendar->calls.size(), 2u);
  EXPECT_EQ(f.calendar->calls[1].params,
            (CalendarPageParam{.startDate = "2026-03-02T00:00:00.000", .endDate = "2026-03-08T23:59:59.000",
                               .childId = "kid-7"}));
  // Answers the entries alone, leaving the iCal request open for the checks; the fixture releases
  // it at the end.
  f.calendar->answer(1, weekOf({}));
  f.settle();
  ASSERT_EQ(f.ical->calls.size(), 2u);
  EXPECT_EQ(f.ical->calls[1].params.startDate, "2026-03-02T00:00:00.000");
  EXPECT_EQ(f.ical->calls[1].params.endDate, "2026-03-08T23:59:59.000");
  EXPECT_TRUE(f.ical->calls[1].params.childIds.empty()) << "iCal events are the signed-in account's";
  cubit->close();
}

TEST(CalendarPageCubit, AnOvertakenAnswerIsDropped) {
  CalendarFixture f;
  auto cubit = f.make();
  // Both fetches are started before any answer, so call 0 asks around 10 March with number 1 and
  // call 1 around 17 March with number 2.
  cubit->changeCalendarView(DateTime::local(2026, 3, 10));
  cubit->changeCalendarView(DateTime::local(2026, 3, 17));
  f.settle();
  ASSERT_EQ(f.calendar->calls.size(), 2u);
  f.calendar->answer(1, weekOf({classAt({.id = "new", .start = "2026-03-17T09:00:00", .end = "2026-03-17T10:00:00"})}));
  f.settle();
  // The older answer arrives last. Its number 1 no longer matches the counter at 2, so the list
  // from call 1 stays.
  f.calendar->answer(0, weekOf({mathClass()}));
  f.settle();
  EXPECT_EQ(idsOf(cubit->state().events), std::vector<std::string>{"new"});
  // The iCal answers race the same way.
  ASSERT_EQ(f.ical->calls.size(), 2u);
  // iCal requests are numbered as they go out, so call 1 is the newer one and the answer to call
  // 0, arriving after it, is dropped.
  f.ical->answer(1, ICalDataResponseModel{.data = {{.title = "B", .startTime = "2026-03-17T08:00:00",
                                                     .endTime = "2026-03-17T09:00:00"}}});
  f.settle();
  f.ical->answer(0, ICalDataResponseModel{.data = {{.title = "A", .startTime = "2026-03-10T08:00:00",
                                                     .endTime = "2026-03-10T09:00:00"}}});
  f.settle();
  ASSERT_EQ(cubit->state().iCalEvents.size(), 1u);
  EXPECT_EQ(cubit->state().iCalEvents[0].metaData.title, "B");
  cubit->close();
}

TEST(CalendarPageCubit, AFailedFetchKeepsThePreviousEntries) {
  CalendarFixture f;
  auto cubit = f.make();
  cubit->changeCalendarView(DateTime::local(2026, 3, 10));
  f.settle();
  // Fills both lists first, as an empty list could not show whether a failure kept or cleared it.
  f.answerWindow({mathClass()}, {{.title = "Dentist", .startTime = "2026-03-10T08:00:00", .endTime = "2026-03-10T08:30:00"}});
  cubit->changeCalendarView(DateTime::local(2026, 3, 11));
  f.settle();
  // Not the refusal for a crowded window, so nothing is halved. The entries part returns early,
  // yet the fetch still goes on to iCal, which is why a second iCal call exists to be failed
  // below.
  f.calendar->answer(1, std::unexpected(Failure(NetworkFailure())));
  f.settle();
  f.ical->answer(1, std::unexpected(Failure(ServerFailure("down"))));
  f.settle();
  EXPECT_EQ(idsOf(cubit->state().events), std::vector<std::string>{"c1"});
  EXPECT_EQ(cubit->state().iCalEvents.size(), 1u);
  cubit->close();
}

TEST(CalendarPageCubit, AnEntryThatCannotBeDrawnFailsAloneAndEntriesAreAdjusted) {
  CalendarFixture f;
  auto cubit = f.make();
  cubit->changeCalendarView(DateTime::local(2026, 3, 10));
  f.settle();
  // The start "whenever" does not parse, so that entry is logged and skipped while its neighbours
  // on both sides stay.
  f.answerWindow({mathClass(), classAt({.id = "broken", .start = "whenever", .end = "2026-03-10T11:00:00"}),
                  taskDue({.id = "t1", .title = "Essay", .due = "2026-03-10T18:00:00"})});
  EXPECT_EQ(idsOf(cubit->state().events), (std::vector<std::string>{"c1", "t1"}));
  // The task due at 18:00 comes out with an end at 18:15: the state holds the entries adjusted for
  // display, not as the server sent them.
  EXPECT_EQ(cubit->state().events[1].endTime, "2026-03-10T18:15:00.000");
  cubit->close();
}

// Works on the parser alone, without a cubit. An entry may be dropped here, while the JSON is
// read, or later when its times turn out not to parse; the test before this one covers the second
// case.
TEST(CalendarPageCubit, AnswerWithOneUnreadableEntryKeepsTheOthers) {
  FixedNow now{"Europe/Berlin", 2026, 3, 10};
  // Entry b has a text where a number belongs, so it alone is skipped. A null list further down
  // reads as an empty one and does not throw.
  const auto model = CalendarEventsDataModel::fromJson(boost::json::parse(R"({
    "success": true, "path": "/user-calendar/calendar",
    "data": [
      {"id": "a", "entity_type": "CLASS", "start_time": "2026-03-10T09:00:00", "end_time": "2026-03-10T10:00:00"},
      {"id": "b", "entity_type": "TASK", "percentage": "lots"},
      {"id": "c", "entity_type": "EXAM", "start_time": "2026-03-11T09:00:00", "end_time": "2026-03-11T10:00:00"}
    ]})"));
  EXPECT_EQ(idsOf(model.data), (std::vector<std::string>{"a", "c"}));
  EXPECT_TRUE(CalendarEventsDataModel::fromJson(boost::json::parse(R"({"success":true,"data":null})")).data.empty());
}

TEST(CalendarPageCubit, KindFiltersToggleAndSaveWithoutWaiting) {
  CalendarFixture f;
  auto cubit = f.make();
  f.settle();
  // A copy, because the toggle replaces the state that holds the original.
  const DataFilterItem tasks = cubit->state().dataFilters.filters[2];
  // Takes away the automatic answer, so the write stays open and the change checked next cannot
  // depend on it.
  f.setFilters->immediate.reset();
  cubit->setDataFilter(tasks);
  // Checked before the loop runs: the new state is emitted inside setDataFilter() itself.
  EXPECT_FALSE(cubit->state().dataFilters.filters[2].state) << "shown at once";
  f.settle();
  ASSERT_EQ(f.setFilters->calls.size(), 1u);
  EXPECT_EQ(f.setFilters->calls[0].params, cubit->state().dataFilters);
  // The failure arrives after the toggle was shown, and the filter must not flip back.
  f.setFilters->answer(0, std::unexpected(Failure(CacheFailure("disk full"))));
  f.settle();
  EXPECT_FALSE(cubit->state().dataFilters.filters[2].state) << "a failed write is ignored";
  cubit->close();
}

TEST(CalendarPageCubit, AStoredFilterListIsKeptAndAFailedReadChangesNothing) {
  CalendarFixture f;
  // A single entry is enough to count as a stored list, so the defaults must not be mixed in or
  // put in its place.
  DataFilters stored{{{.type = ScheduleItemType::exam, .state = false, .color = ArgbColor{0xFFFF5A7A}}}};
  f.getFilters->immediate = Result<DataFilters>(stored);
  auto cubit = f.make();
  f.settle();
  EXPECT_EQ(cubit->state().dataFilters, stored);
  // The second read fails where the first succeeded. The filters must stay as stored and not fall
  // back to the defaults.
  f.getFilters->immediate = Result<DataFilters>(std::unexpected(Failure(CacheFailure("bad"))));
  cubit->getDataFilters();
  f.settle();
  EXPECT_EQ(cubit->state().dataFilters, stored);
  cubit->close();
}

TEST(CalendarPageCubit, SubjectFilterSteps) {
  CalendarFixture f;
  auto cubit = f.make();
  struct Step {
    const char* toggle;
    std::set<std::string> selected;
    bool none;
  };
  // The steps build on one another, as all run on the same cubit. Switching Art off empties the
  // choice and sets the flag; Biology then starts a new choice and clears it.
  const Step steps[] = {
      {"Math", {"Math"}, false},
      {"Art", {"Art", "Math"}, false},
      {"Math", {"Art"}, false},
      {"Art", {}, true},
      {"Biology", {"Biology"}, false},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.toggle);
    cubit->toggleSubjectFilter(s.toggle);
    EXPECT_EQ(cubit->state().selectedSubjectNames, s.selected);
    EXPECT_EQ(cubit->state().noSubjectsSelected, s.none);
  }
  cubit->close();
}

TEST(CalendarPageCubit, ConnectedCalendarsRetryThreeTimesWithGrowingWaits) {
  CalendarFixture f;
  // Set before make() and answered at once, so every try fails and the waits between the tries are
  // the only time that passes.
  f.feeds->immediate = Result<ICalUrlListResponseModel>(std::unexpected(Failure(NetworkFailure())));
  auto cubit = f.make();
  f.settle();
  EXPECT_EQ(f.feeds->calls.size(), 1u);
  // Try n is followed by a wait of n seconds. One millisecond short of it the count is still n,
  // and the last millisecond brings it to n + 1, so the loop ends at four calls.
  for (int wait = 1; wait <= 3; ++wait) {
    f.now.clock().advance(std::chrono::milliseconds(wait * 1000 - 1));
    f.settle();
    EXPECT_EQ(f.feeds->calls.size(), static_cast<std::size_t>(wait)) << "not before " << wait << " s";
    f.now.clock().advance(std::chrono::milliseconds(1));
    f.settle();
    EXPECT_EQ(f.feeds->calls.size(), static_cast<std::size_t>(wait + 1));
  }
  // Far longer than any further step in the growing waits, so a fifth try would have shown up by
  // now.
  f.now.clock().advance(std::chrono::seconds(60));
  f.settle();
  EXPECT_EQ(f.feeds->calls.size(), 4u) << "no fifth try";
  // No load succeeded, so the count still has its starting value, which differs from the 0 of a
  // successful answer without feeds.
  EXPECT_EQ(cubit->state().connectedCalendarCount, -1);
  cubit->close();
}

TEST(CalendarPageCubit, ConnectedRowShowsOnTheFirstThreeLoadsWithFeeds) {
  CalendarFixture f;
  // Stored before the first load, which copies the title from the preferences into the state.
  f.stores.preferences->setLastConnectedCalendarProviderTitle("Canvas");
  ICalUrlListResponseModel two{.success = true, .data = {{.id = "1"}, {.id = "2"}}};
  f.feeds->immediate = Result<ICalUrlListResponseModel>(two);
  // The first load with feeds. It finds a shown count of 0 and raises it to 1.
  auto cubit = f.make();
  f.settle();
  EXPECT_EQ(cubit->state().connectedCalendarCount, 2);
  EXPECT_TRUE(cubit->state().showConnectedCalendarRow);
  EXPECT_EQ(cubit->state().connectedCalendarProviderTitle, "Canvas");
  cubit->fetchConnectedCalendars();
  f.settle();
  // Counts as the third load, since returning from the sync screen fetches again. The new title is
  // stored first, so this same load already shows it.
  cubit->onReturnedFromCalendarSync("Blackboard");
  f.settle();
  EXPECT_TRUE(cubit->state().showConnectedCalendarRow);
  EXPECT_EQ(cubit->state().connectedCalendarProviderTitle, "Blackboard");
  // Finds the shown count at 3, so the row is hidden although the feeds are still there.
  cubit->fetchConnectedCalendars();
  f.settle();
  EXPECT_FALSE(cubit->state().showConnectedCalendarRow) << "the fourth load";
  f.feeds->immediate = Result<ICalUrlListResponseModel>(ICalUrlListResponseModel{.success = true});
  cubit->fetchConnectedCalendars();
  f.settle();
  EXPECT_EQ(cubit->state().connectedCalendarCount, 0);
  cubit->close();
}

TEST(CalendarPageCubit, SettingsSignalsRefreshTheSettings) {
  CalendarFixture f;
  auto cubit = f.make();
  f.settle();
  GlobalSettingsData custom = GlobalSettingsData::makeEmpty();
  custom.firstDay = firstDayOfWeekList().back();
  // No settle() is needed: the listener emits the settings while setValue() runs.
  f.settings->setValue(custom);
  EXPECT_EQ(cubit->state().settingsData, custom);
  // The cubit consumes this signal and resets it, whereas the dashboard value set next is not its
  // to handle and must stay.
  f.refresh->setValue(RefreshModes::settings);
  EXPECT_EQ(f.refresh->value(), RefreshModes::none) << "handled and reset";
  f.refresh->setValue(RefreshModes::dashboard);
  EXPECT_EQ(f.refresh->value(), RefreshModes::dashboard) << "not ours";
  cubit->close();
  // The notifier outlives the cubit, so a listener left behind would change the state here.
  f.settings->setValue(GlobalSettingsData::makeEmpty());
  EXPECT_EQ(cubit->state().settingsData, custom) << "no listener after close";
}

TEST(CalendarPageCubit, AMoveStaysWhereDroppedAndARefusedMoveSpringsBack) {
  CalendarFixture f;
  auto cubit = f.make();
  cubit->changeCalendarView(DateTime::local(2026, 3, 10));
  f.settle();
  f.answerWindow({mathClass()});
  // A copy of the entry as shown, against which the spring-back is compared.
  const ScheduleItem before = cubit->state().events[0];

  // Checked right after the call, with nothing run in between: the list changes before the request
  // is answered.
  cubit->updateSchedule(before, DateTime::local(2026, 3, 10, 14), DateTime::local(2026, 3, 10, 15));
  EXPECT_EQ(cubit->state().events[0].startTime, "2026-03-10T14:00:00");
  f.settle();
  ASSERT_EQ(f.updateClass->calls.size(), 1u);
  EXPECT_EQ(f.updateClass->calls[0].params.id, "c1");
  EXPECT_TRUE(f.updateClass->calls[0].params.onlyThisEvent);
  // The refusal has to restore both times, start and end, from the entry saved before the drop.
  f.updateClass->answer(0, std::unexpected(Failure(ServerFailure("Class not found"))));
  f.settle();
  EXPECT_EQ(cubit->state().events[0].startTime, before.startTime) << "back where the server has it";
  EXPECT_EQ(cubit->state().events[0].endTime, before.endTime);

  int updates = 0;
  // Added after the refused move, so the count of 1 belongs to the accepted move alone.
  f.scheduleUpdate->addListener([&] { ++updates; });
  cubit->updateSchedule(before, DateTime::local(2026, 3, 10, 16), DateTime::local(2026, 3, 10, 17));
  f.settle();
  f.updateClass->answer(1, CreateResponseModel{});
  f.settle();
  EXPECT_EQ(cubit->state().events[0].startTime, "2026-03-10T16:00:00");
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(f.scheduleUpdate->value().kind, ScheduleUpdateNotifierEnum::classes);
  // An accepted move also raises the dashboard refresh. The cubit listens to the same notifier but
  // passes this mode over, so the value is still there to read.
  EXPECT_EQ(f.refresh->value(), RefreshModes::dashboard);
  cubit->close();
}

// Each update use case must receive just the entry of its own kind.
TEST(CalendarPageCubit, EachKindMovesThroughItsOwnUpdate) {
  CalendarFixture f;
  auto cubit = f.make();
  const auto at = [](ScheduleItemType kind, const char* id) {
    return session(kind, {.id = id, .subject = "X", .start = "2026-03-10T09:00:00", .end = "2026-03-10T10:00:00"});
  };
  const DateTime from = DateTime::local(2026, 3, 11, 9), to = DateTime::local(2026, 3, 11, 10);
  // No window was loaded, so none of these entries is in the list. The update is sent all the
  // same, built from the entry passed in.
  cubit->updateSchedule(at(ScheduleItemType::exam, "e"), from, to);
  cubit->updateSchedule(taskDue({.id = "t", .due = "2026-03-10T18:00:00"}), from, to);
  cubit->updateSchedule(at(ScheduleItemType::holiday, "h"), from, to);
  cubit->updateSchedule(at(ScheduleItemType::extras, "x"), from, to);
  // An iCal entry has no update of its own: the counts below stay at one for each of the other
  // kinds and at zero for classes.
  cubit->updateSchedule(at(ScheduleItemType::ics, "i"), from, to);
  f.settle();
  EXPECT_EQ(f.updateExams->calls.size(), 1u);
  EXPECT_EQ(f.updateTasks->calls.size(), 1u);
  EXPECT_EQ(f.updateHoliday->calls.size(), 1u);
  EXPECT_EQ(f.updateXtra->calls.size(), 1u);
  EXPECT_TRUE(f.updateClass->calls.empty());
  cubit->close();
}

TEST(CalendarPageCubit, TickingATaskIsOptimisticAndRevertsWhenRefused) {
  CalendarFixture f;
  auto cubit = f.make();
  cubit->changeCalendarView(DateTime::local(2026, 3, 10));
  f.settle();
  // Partly done on purpose: a revert must bring back 0.25, which a plain reset to 0 would not.
  f.answerWindow({taskDue({.id = "t1", .title = "Essay", .due = "2026-03-10T18:00:00", .percentage = 0.25})});
  cubit->markTaskAsComplete(cubit->state().events[0]);
  EXPECT_TRUE(cubit->state().events[0].completed);
  EXPECT_EQ(cubit->state().events[0].percentage, 1.0);
  f.settle();
  ASSERT_EQ(f.complete->calls.size(), 1u);
  EXPECT_EQ(f.complete->calls[0].params, "t1");
  // The refused tick puts back the saved entry as a whole, so the flag and the percentage return
  // together.
  f.complete->answer(0, std::unexpected(Failure(NetworkFailure())));
  f.settle();
  EXPECT_FALSE(cubit->state().events[0].completed);
  EXPECT_EQ(cubit->state().events[0].percentage, 0.25);

  // After the revert the task can be ticked again, which makes a second call at index 1.
  cubit->markTaskAsComplete(cubit->state().events[0]);
  f.settle();
  f.complete->answer(1, true);
  f.settle();
  EXPECT_TRUE(cubit->state().events[0].completed);
  // A task that is not in the list is not ticked.
  cubit->markTaskAsComplete(taskDue({.id = "gone", .due = "2026-03-10T18:00:00"}));
  // The count stays at 2, because an entry missing from the list ends the method before anything
  // is sent.
  f.settle();
  EXPECT_EQ(f.complete->calls.size(), 2u);
  cubit->close();
}

TEST(CalendarPageCubit, CloseDropsAnswersInFlight) {
  CalendarFixture f;
  auto cubit = f.make();
  cubit->changeCalendarView(DateTime::local(2026, 3, 10));
  f.settle();
  // The request is open at this point; its answer comes to a closed cubit and must leave the state
  // as it was.
  cubit->close();
  f.calendar->answer(0, weekOf({mathClass()}));
  f.settle();
  EXPECT_TRUE(cubit->state().events.empty());
}

// The backend refuses a window holding more than 2,000 entries: the window is read again in
// halves, so everything that can be read is drawn, and the page names the day that stays
// unread because it alone holds too many.
TEST(CalendarPageCubit, ARefusedCrowdedWindowIsReadInPiecesAndWhatIsLeftOutIsSaid) {
  // This failure kind is what makes the cubit halve a window. The decision rests on the kind and
  // not on the message.
  const Failure refused = DioUnAuthorized("This range holds more than 2000 entries. Ask for a shorter range.");
  // Shortens the start to its date, as it is midnight in all these windows, but keeps the full end
  // to show that each piece runs to 23:59:59.
  auto window = [](const Scripted<CalendarEventsDataModel, CalendarPageParam>& calls, std::size_t i) {
    return calls->calls[i].params.startDate.substr(0, 10) + ".." + calls->calls[i].params.endDate;
  };
  CalendarFixture f;
  auto cubit = f.make();
  cubit->changeCalendarView(DateTime::local(2026, 3, 2), DateTime::local(2026, 3, 8, 23, 59, 59));
  f.settle();
  ASSERT_EQ(f.calendar->calls.size(), 1u);
  struct Step {
    const char* window;
    std::optional<std::vector<ScheduleItem>> entries;  // none: refused as too large
  };
  auto entry = [](const char* id, const char* day) {
    return classAt({.id = id, .start = std::string(day) + "T09:00:00", .end = std::string(day) + "T10:00:00"});
  };
  // The requests in the order expected. 2 to 8 March spans 6 steps and splits at 5 March; 5 to 8
  // March spans 3 and splits at 7 March. The earlier half is read first. Entry a is returned by
  // two pieces to show that it is kept once.
  const Step whole[] = {
      {"2026-03-02..2026-03-08T23:59:59.000", std::nullopt},
      {"2026-03-02..2026-03-04T23:59:59.000", std::vector{entry("a", "2026-03-03")}},
      {"2026-03-05..2026-03-08T23:59:59.000", std::nullopt},
      {"2026-03-05..2026-03-06T23:59:59.000", std::vector{entry("b", "2026-03-05")}},
      {"2026-03-07..2026-03-08T23:59:59.000", std::vector{entry("a", "2026-03-03"), entry("c", "2026-03-08")}},
  };
  // Pieces are asked for one after another, so call i + 1 must not exist before call i has been
  // answered.
  for (std::size_t i = 0; i < std::size(whole); ++i) {
    SCOPED_TRACE(whole[i].window);
    ASSERT_EQ(f.calendar->calls.size(), i + 1);
    EXPECT_EQ(window(f.calendar, i), whole[i].window);
    if (whole[i].entries) f.calendar->answer(i, weekOf(*whole[i].entries));
    else f.calendar->answer(i, std::unexpected(refused));
    f.settle();
  }
  EXPECT_EQ(idsOf(cubit->state().events), (std::vector<std::string>{"a", "b", "c"})) << "each entry once";
  EXPECT_EQ(cubit->state().tooManyEntriesNotice, "");
  // However many pieces were read, one iCal request follows, sent after the last of them.
  f.ical->answer(f.ical->calls.size() - 1, ICalDataResponseModel{.success = true});
  f.settle();

  // One day still holds too many: the rest of the window is drawn and the page says so.
  cubit->changeCalendarView(DateTime::local(2026, 3, 9), DateTime::local(2026, 3, 11, 23, 59, 59));
  f.settle();
  // 9 to 11 March splits at the 10th, and 10 to 11 March splits at the 11th. The 10th alone spans
  // 0 steps and cannot be halved, so it is left out, and the reading still goes on to the 11th.
  const Step crowded[] = {
      {"2026-03-09..2026-03-11T23:59:59.000", std::nullopt},
      {"2026-03-09..2026-03-09T23:59:59.000", std::vector{entry("x", "2026-03-09")}},
      {"2026-03-10..2026-03-11T23:59:59.000", std::nullopt},
      {"2026-03-10..2026-03-10T23:59:59.000", std::nullopt},
      {"2026-03-11..2026-03-11T23:59:59.000", std::vector{entry("y", "2026-03-11")}},
  };
  // Index of this window's first call. The first window took five, so the sixth call sits at index
  // 5 and the steps count on from there.
  const std::size_t before = f.calendar->calls.size() - 1;
  for (std::size_t i = 0; i < std::size(crowded); ++i) {
    SCOPED_TRACE(crowded[i].window);
    ASSERT_EQ(f.calendar->calls.size(), before + i + 1);
    EXPECT_EQ(window(f.calendar, before + i), crowded[i].window);
    if (crowded[i].entries) f.calendar->answer(before + i, weekOf(*crowded[i].entries));
    else f.calendar->answer(before + i, std::unexpected(refused));
    f.settle();
  }
  EXPECT_EQ(idsOf(cubit->state().events), (std::vector<std::string>{"x", "y"}));
  // No shorter view reads that day: the notice names it rather than send the student to one.
  EXPECT_EQ(cubit->state().tooManyEntriesNotice,
            "More than 2,000 entries fall on Tue, Mar 10: too many to show. Every other day is complete.");
  EXPECT_EQ(cubit->state().daysLeftOut, (std::vector<DateTime>{DateTime::local(2026, 3, 10)}));
  // Any time on the 10th matches, here 15:00, as the question is about the day and not the
  // instant.
  EXPECT_TRUE(cubit->state().dayLeftOut(DateTime::local(2026, 3, 10, 15, 0)));
  EXPECT_FALSE(cubit->state().dayLeftOut(DateTime::local(2026, 3, 11)));
  cubit->close();
}

}  // namespace
}  // namespace calendar_page_cubit_test
}  // namespace plannora
