/*
 * Keeps the parent's schedule state in step with the chosen students, date and view. Methods that
 * change the choice emit it first and then start a day or range request where one is needed; the
 * result is emitted once the schedule and iCal calls have both returned. Requests share one
 * in-flight key, which drops a repeat of the latest request while it runs, and one sequence
 * counter, which lets only the newest result reach the state. Fresh data clears the local
 * follow-up and note overrides. create() wires the listeners that close() removes.
 */
#include "lib/features/parent/schedule/schedule_cubit.h"

#include <algorithm>
#include <cstdio>

#include <boost/asio/experimental/awaitable_operators.hpp>

#include "lib/managers/analytics_service.h"
#include "lib/model/core/parent_overrides.h"
#include "lib/ui_common/student_color_changed_notifier.h"
#include "platform/core/date_time.h"

namespace plannora {

namespace {

using namespace boost::asio::experimental::awaitable_operators;

// The fixed, zero-padded form matters: these texts are compared for equality with the selected
// date and become part of the request keys, so "2025-3-9" and "2025-03-09" would count as
// different days.
std::string scheduleDateText(const DateTime& d) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year(), d.month(), d.day());
  return text;
}

// The date of a "yyyy-MM-dd" text as local midnight; today when it does not parse.
DateTime dateOrToday(const std::string& text) {
  if (auto d = DateTime::tryParse(text)) return d->toLocal().dateOnly();
  return DateTime::now().toLocal().dateOnly();
}

// Used only for the error log. A kind without a status here gives none, which the log writes as
// "unknown".
std::optional<int> httpStatusOf(FailureKind kind) {
  switch (kind) {
    case FailureKind::dioNotFound: return 404;
    case FailureKind::dioInternal: return 500;
    case FailureKind::dioUnAuthorized: return 401;
    case FailureKind::resourceAlreadyExists: return 409;
    case FailureKind::resultsNotFound: return 422;
    case FailureKind::rateLimit: return 429;
    case FailureKind::serviceUnavailable: return 503;
    default: return std::nullopt;
  }
}

// Gives the fetches a second task to await when no iCal service is set, so both cases take the
// same path and this one yields an empty, successful answer.
Task<Result<ICalDataResponseModel>> noIcalEvents() { co_return ICalDataResponseModel{}; }

std::vector<StudentsItem> studentsOf(const std::vector<Children>& children) {
  std::vector<StudentsItem> out;
  for (const auto& c : children) {
    // A student without a last name would otherwise carry a trailing blank into every label.
    std::string name = c.getChildName();
    while (!name.empty() && name.back() == ' ') name.pop_back();
    out.push_back({std::move(name), "", c.childId});
  }
  return out;
}

}  // namespace

std::string ScheduleCubit::todayText() { return scheduleDateText(DateTime::now().toLocal()); }

// The listeners hold a bare pointer, so a subscription does not keep the cubit alive; that makes
// close() a must before the last owner lets go. No request is started here directly.
std::shared_ptr<ScheduleCubit> ScheduleCubit::create(Deps deps, std::vector<std::string> selected) {
  auto cubit = std::make_shared<ScheduleCubit>(std::move(deps), std::move(selected));
  ScheduleCubit* self = cubit.get();
  // The listeners are removed in close(), before the cubit can go.
  const auto listen = [self](std::shared_ptr<Listenable> source, std::function<void()> fn) {
    // A source that is not set is skipped. The source is stored with its listener id because
    // close() needs both to unsubscribe.
    if (source) self->listeners_.emplace_back(source, source->addListener(std::move(fn)));
  };
  // A change of the children runs the full load with its loading flag; a schedule change only
  // refreshes the current view, without that flag.
  listen(self->deps_.childData, [self] { self->load(); });
  listen(self->deps_.scheduleChanged, [self] { self->refresh(); });
  // The state holds the same colour notifier before and after a change, so the raised revision is
  // what makes the new state differ.
  listen(self->deps_.studentColors,
         [self] { self->emit(self->state().copyWith({.colorRevision = self->state().colorRevision + 1})); });
  // The announced overrides are combined with those already in the state, so both the notifier and
  // the state have to be cleared when new data arrives.
  listen(self->deps_.parentMetadata, [self] {
    self->emit(self->state().copyWith(
        {.followUpOverrides = withAnnounced(self->state().followUpOverrides, self->deps_.parentMetadata->followUpOverrides()),
         .noteOverrides = withAnnounced(self->state().noteOverrides, self->deps_.parentMetadata->noteOverrides())}));
  });
  return cubit;
}

// Base classes are built before members, so deps.studentColors is read before deps is moved into
// deps_.
ScheduleCubit::ScheduleCubit(Deps deps, std::vector<std::string> selected)
    : Cubit(ScheduleState{.selectedChildIds = std::move(selected),
                          .selectedDate = todayText(),
                          .colors = deps.studentColors}),
      deps_(std::move(deps)) {}

// Unsubscribing comes first, so that no source can call into the cubit once the base is closed.
void ScheduleCubit::close() {
  for (auto& [source, id] : listeners_) source->removeListener(id);
  listeners_.clear();
  Cubit::close();
}

// The start functions return no task when their service is missing or the same request is already
// running; then there is nothing to launch.
void ScheduleCubit::run(const char* name, std::optional<Task<void>> task) {
  if (task) launch(name, std::move(*task));
}

void ScheduleCubit::load() { launch("schedule: load", loadAll()); }
void ScheduleCubit::refresh() { launch("schedule: refresh", refreshAll()); }

// The students come first because the day fetch reads the selected ids from the state. A failure
// there sets the error flag but does not stop the day fetch, and the loading flag is cleared last
// in either case.
Task<void> ScheduleCubit::loadAll() {
  emit(state().copyWith({.isLoading = true, .hasLoadError = false}));
  if (deps_.analytics) deps_.analytics->logAppEvent("fc_schedule_viewed");
  co_await fetchStudents();
  if (auto day = startDayFetch(std::nullopt, state().selectedDate)) co_await std::move(*day);
  emit(state().copyWith({.isLoading = false}));
}

// Leaves isLoading alone, so the view on screen stays; only begin() marks the fetch as running.
Task<void> ScheduleCubit::refreshAll() {
  co_await fetchStudents();
  if (auto view = startViewFetch()) co_await std::move(*view);
}

Task<void> ScheduleCubit::fetchStudents() {
  if (!deps_.getAllChildren) {  // the portal's services are not registered: nothing to show
    emit(state().copyWith({.hasLoadError = true}));
    co_return;
  }
  const NoParams none;
  auto result = co_await deps_.getAllChildren->call(none);
  if (!result) {
    logLoadError(result.error());
    emit(state().copyWith({.hasLoadError = true}));
    co_return;
  }
  // Selected ids that are no longer among the children are dropped and the rest keep their order:
  // with "a" and "b" selected and children "b" and "c", only "b" stays. If none is left, the first
  // children up to kMaxSelectedStudents are taken. A failed call has returned above, so it keeps
  // the old children and selection.
  std::vector<StudentsItem> children = studentsOf(result->data);
  std::vector<std::string> selected;
  for (const auto& id : state().selectedChildIds)
    if (std::any_of(children.begin(), children.end(), [&](const StudentsItem& c) { return c.id == id; }))
      selected.push_back(id);
  if (selected.empty())
    for (std::size_t i = 0; i < children.size() && i < kMaxSelectedStudents; ++i) selected.push_back(children[i].id);
  emit(state().copyWith({.hasLoadError = false, .children = std::move(children), .selectedChildIds = std::move(selected)}));
}

void ScheduleCubit::logLoadError(const Failure& failure) {
  if (!deps_.analytics) return;
  const auto status = httpStatusOf(failure.kind());
  deps_.analytics->logAppEvent("error_log", {{"description", "Triggered when an error occurs in the app."},
                                             {"screen_name", ""},
                                             {"error_message", failure.message()},
                                             {"http_status", status ? std::to_string(*status) : "unknown"},
                                             {"feature_name", "schedule"},
                                             {"timestamp", DateTime::now().toIso8601String()}});
}

// Registers a request and returns its number, or none if the latest request has the same key and
// still runs. Only the latest key is remembered: after day A, then B, then A again, the second A
// does start, and of the numbers 1, 2 and 3 only 3 may write its result.
std::optional<std::uint64_t> ScheduleCubit::begin(const std::string& key) {
  if (inFlightKey_ == key) return std::nullopt;
  inFlightKey_ = key;
  if (!state().isFetchingSchedule) emit(state().copyWith({.isFetchingSchedule = true}));
  return ++lastSequence_;
}

// Must be called once the answers are in, before the state is touched. On false the caller leaves
// without an emit, and the fetching flag stays set for the newest request to clear.
bool ScheduleCubit::finish(const std::string& key, std::uint64_t sequence) {
  if (inFlightKey_ == key) inFlightKey_.reset();
  return sequence == lastSequence_;
}

std::optional<Task<void>> ScheduleCubit::startDayFetch(std::optional<std::string> studentId, std::string date) {
  if (!deps_.getParentSchedule) return std::nullopt;
  const std::string key = studentId.value_or("all") + ":" + date;
  // From here on the key counts as in flight and only finish() clears it, so the returned task has
  // to be run; if it were dropped, the same request would be refused until another key replaced
  // it.
  auto sequence = begin(key);
  if (!sequence) return std::nullopt;
  GetParentScheduleParams params{.childId = studentId, .date = date};
  // The iCal call takes a time span instead of a date, so the day is spelled out from its first to
  // its last millisecond.
  GetICalDataParams ical{.startDate = date + "T00:00:00.000", .endDate = date + "T23:59:59.999",
                         .childIds = state().selectedChildIds};
  return dayFetch(key, *sequence, std::move(params), std::move(ical));
}

std::optional<Task<void>> ScheduleCubit::startRangeFetch(std::string start, std::string end) {
  if (!deps_.getCalendar) return std::nullopt;
  // The key uses a sorted copy, so the same students picked in another order count as the same
  // request, for example "a,b:2025-03-10:2025-03-16". The services still get the ids in selection
  // order.
  std::vector<std::string> ids = state().selectedChildIds;
  std::sort(ids.begin(), ids.end());
  std::string idsText;
  for (const auto& id : ids) idsText += (idsText.empty() ? "" : ",") + id;
  const std::string key = (ids.empty() ? std::string("all") : idsText) + ":" + start + ":" + end;
  auto sequence = begin(key);
  if (!sequence) return std::nullopt;
  GetCalendarParams params{.startDate = start + "T00:00:00.000", .endDate = end + "T23:59:59.999",
                           .childIds = state().selectedChildIds};
  // Copied before params is moved below, so both calls cover the same span and students.
  GetICalDataParams ical{.startDate = params.startDate, .endDate = params.endDate, .childIds = params.childIds};
  return rangeFetch(key, *sequence, std::move(params), std::move(ical));
}

// Reads view, date and selection from the state, so callers must emit their change before calling
// this.
std::optional<Task<void>> ScheduleCubit::startViewFetch() {
  const DateTime date = dateOrToday(state().selectedDate);
  switch (state().viewMode) {
    case ScheduleViewMode::day:
      return startDayFetch(state().singleSelectedChildId(), state().selectedDate);
    case ScheduleViewMode::week: {
      // Weekdays count from Monday as 1: Wednesday 12 March 2025 is 3, so 1 - 3 steps back two
      // days to the 10th. Sunday the 16th is 7 and goes back six days to the same Monday.
      const DateTime monday = date.addDays(1 - date.weekday());
      return startRangeFetch(scheduleDateText(monday), scheduleDateText(monday.addDays(6)));
    }
    case ScheduleViewMode::month: {
      const DateTime first = DateTime::local(date.year(), date.month(), 1);
      const DateTime last = DateTime::local(date.year(), date.month(), DateTime::daysInMonth(date.year(), date.month()));
      return startRangeFetch(scheduleDateText(first), scheduleDateText(last));
    }
  }
  return std::nullopt;
}

// Key and parameters are taken by value because the coroutine outlives the function that started
// it and needs its own copies.
Task<void> ScheduleCubit::dayFetch(std::string key, std::uint64_t sequence, GetParentScheduleParams params,
                                   GetICalDataParams ical) {
  auto schedule = deps_.getParentSchedule->call(params);
  auto icalEvents = deps_.getIcalData ? deps_.getIcalData->call(ical) : noIcalEvents();
  // The operator awaits both calls side by side, so the wait is that of the slower one. A failure
  // returned as a Result is an ordinary value and does not cancel the other call.
  auto both = std::move(schedule) && std::move(icalEvents);
  auto [day, events] = co_await std::move(both);
  if (!finish(key, sequence)) co_return;  // a newer request owns the view now
  // A failed schedule call keeps the data on screen and only ends the fetching flag; iCal events
  // that did arrive are dropped with it.
  if (!day) {
    emit(state().copyWith({.isFetchingSchedule = false}));
    co_return;
  }
  // The shared notifier is cleared along with the state's copies below; otherwise its next
  // announcement would merge old overrides back over the fresh data.
  if (deps_.parentMetadata) deps_.parentMetadata->clearQuietly();
  // A failed iCal call does not hold back the schedule: its events are simply empty. The range
  // view's events are emptied too.
  emit(state().copyWith({.isFetchingSchedule = false,
                         .scheduleData = day->data,
                         .calendarEvents = std::vector<CalendarApiEvent>{},
                         .icalEvents = events ? events->data : std::vector<ICalData>{},
                         .followUpOverrides = std::map<std::string, bool>{},
                         .noteOverrides = std::map<std::string, std::string>{}}));
}

// Works like dayFetch() for a span of days, with the same rule that a stale answer changes
// nothing.
Task<void> ScheduleCubit::rangeFetch(std::string key, std::uint64_t sequence, GetCalendarParams params,
                                     GetICalDataParams ical) {
  auto calendar = deps_.getCalendar->call(params);
  auto icalEvents = deps_.getIcalData ? deps_.getIcalData->call(ical) : noIcalEvents();
  auto both = std::move(calendar) && std::move(icalEvents);
  auto [range, events] = co_await std::move(both);
  if (!finish(key, sequence)) co_return;  // a newer request owns the view now
  if (!range) {
    emit(state().copyWith({.isFetchingSchedule = false}));
    co_return;
  }
  if (deps_.parentMetadata) deps_.parentMetadata->clearQuietly();
  // scheduleData is not set here, so the last day's data stays in the state while a week or month
  // is shown.
  emit(state().copyWith({.isFetchingSchedule = false,
                         .calendarEvents = range->events,
                         .icalEvents = events ? events->data : std::vector<ICalData>{},
                         .followUpOverrides = std::map<std::string, bool>{},
                         .noteOverrides = std::map<std::string, std::string>{}}));
}

// A date passed in applies to this request only; the selected date does not change.
void ScheduleCubit::getSchedule(std::optional<std::string> studentId, std::optional<std::string> date) {
  run("schedule: day", startDayFetch(std::move(studentId), date.value_or(state().selectedDate)));
}

void ScheduleCubit::selectViewMode(ScheduleViewMode mode) {
  if (mode == state().viewMode) return;
  emit(state().copyWith({.viewMode = mode}));
  run("schedule: view", startViewFetch());
}

// In week and month view this only moves the selection, without a fetch. The navigation methods
// for those views start their own range request.
void ScheduleCubit::selectDate(const std::string& date) {
  if (date == state().selectedDate) return;
  emit(state().copyWith({.selectedDate = date}));
  if (state().viewMode == ScheduleViewMode::day)
    run("schedule: day", startDayFetch(state().singleSelectedChildId(), date));
}

// Sets student, view and date in one emit, so listeners never see a half-changed choice. The
// student's id goes straight into the request.
void ScheduleCubit::openDayViewForStudent(const std::string& date, const std::string& studentId) {
  emit(state().copyWith({.selectedChildIds = std::vector<std::string>{studentId},
                         .viewMode = ScheduleViewMode::day,
                         .selectedDate = date}));
  run("schedule: day", startDayFetch(studentId, date));
}

// selectDate() fetches only in day view, so the other views need their own emit and fetch here.
void ScheduleCubit::goToToday() {
  const std::string today = todayText();
  if (state().viewMode == ScheduleViewMode::day) return selectDate(today);
  if (today == state().selectedDate) return;
  emit(state().copyWith({.selectedDate = today}));
  run("schedule: view", startViewFetch());
}

// addDays() crosses month ends: 2025-03-31 and one step give 2025-04-01. A selected date that does
// not parse counts from today.
void ScheduleCubit::navigateDay(int steps) { selectDate(scheduleDateText(dateOrToday(state().selectedDate).addDays(steps))); }

// The weekday is kept: from Wednesday 12 March 2025 one step selects the 19th and fetches the 17th
// to the 23rd.
void ScheduleCubit::navigateWeek(int steps) {
  const std::string next = scheduleDateText(dateOrToday(state().selectedDate).addDays(7 * steps));
  if (next == state().selectedDate) return;
  emit(state().copyWith({.selectedDate = next}));
  const DateTime date = dateOrToday(next), monday = date.addDays(1 - date.weekday());
  run("schedule: week", startRangeFetch(scheduleDateText(monday), scheduleDateText(monday.addDays(6))));
}

void ScheduleCubit::navigateMonth(int steps) {
  const DateTime date = dateOrToday(state().selectedDate);
  // Stepping from the first of the month avoids days the target month lacks: from 31 January 2025
  // one step selects 1 February and fetches up to the 28th.
  const DateTime first = DateTime::local(date.year(), date.month(), 1).addMonths(steps);
  const std::string next = scheduleDateText(first);
  if (next == state().selectedDate) return;
  emit(state().copyWith({.selectedDate = next}));
  const DateTime last = DateTime::local(first.year(), first.month(), DateTime::daysInMonth(first.year(), first.month()));
  run("schedule: month", startRangeFetch(next, scheduleDateText(last)));
}

// No value from toggledSelection() means the selection stays as it is, so nothing is emitted or
// fetched.
void ScheduleCubit::toggleStudentSelection(const std::string& studentId) {
  auto next = state().toggledSelection(studentId);
  if (!next) return;
  emit(state().copyWith({.selectedChildIds = std::move(*next)}));
  run("schedule: selection", startViewFetch());
}

// The state is not written here; it takes the overrides through the parentMetadata listener set up
// in create(). Without that notifier the call does nothing.
void ScheduleCubit::updateEventMetadata(const std::string& entryId, bool followUp, const std::string& note) {
  if (deps_.parentMetadata) deps_.parentMetadata->update(entryId, followUp, note);
}

}  // namespace plannora
