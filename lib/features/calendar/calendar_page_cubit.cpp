/*
 * Answers calls from the page by emitting a new state at once, by launching a coroutine that asks
 * a use case, or by both. A window fetch reads entries first and iCal events second; the two have
 * separate counters, and an answer whose number is no longer the newest is dropped. Moves and
 * ticks change the list before the server is asked and put the saved entry back on a refusal. The
 * coroutines that emit check isClosed() after their wait, because the page may have gone in the
 * meantime. Listeners connected in the constructor stay until close() removes them.
 */
#include "lib/features/calendar/calendar_page_cubit.h"

#include <algorithm>
#include <deque>
#include <set>

#include "lib/entries/entry_save.h"
#include "lib/model/rules/date_time_extensions.h"

#include "platform/core/delay.h"
#include "platform/core/log.h"

namespace plannora {

namespace {

// An empty id stands for no linked child, so the query carries nullopt and not an empty text.
std::optional<std::string> childOf(const std::string& id) {
  return id.empty() ? std::nullopt : std::optional<std::string>(id);
}

// Kinds without a case of their own, such as ics, end in `all`.
ScheduleUpdateNotifierEnum changedKind(ScheduleItemType kind) {
  switch (kind) {
    case ScheduleItemType::subject: return ScheduleUpdateNotifierEnum::classes;
    case ScheduleItemType::exam: return ScheduleUpdateNotifierEnum::exam;
    case ScheduleItemType::task: return ScheduleUpdateNotifierEnum::tasks;
    case ScheduleItemType::holiday: return ScheduleUpdateNotifierEnum::holiday;
    case ScheduleItemType::extras: return ScheduleUpdateNotifierEnum::extra;
    default: return ScheduleUpdateNotifierEnum::all;
  }
}

}  // namespace

std::shared_ptr<CalendarPageCubit> CalendarPageCubit::create(Collaborators collaborators) {
  auto cubit = std::make_shared<CalendarPageCubit>(std::move(collaborators));
  // Started once the cubit is owned, so the loads can keep it alive.
  cubit->getDataFilters();
  // Runs to its end right here, unlike its two launched neighbours: given a settings notifier, the
  // first day of the week is in the state before a caller can ask for a window.
  cubit->fetchGeneralData();
  cubit->fetchConnectedCalendars();
  return cubit;
}

// Each notifier may be null and is then not listened to. The listeners hold a bare `this`, not a
// share of the cubit, so their ids are kept for close() to take them off again.
CalendarPageCubit::CalendarPageCubit(Collaborators collaborators)
    : Cubit(CalendarPageInitial{}), c_(std::move(collaborators)) {
  if (c_.calendarRefreshNotifier)
    calendarListener_ = c_.calendarRefreshNotifier->addListener([this] {
      if (!isClosed()) launch("calendar: refresh after a change", refreshAfterSignal());
    });
  if (c_.refreshNotifyModel)
    refreshListener_ = c_.refreshNotifyModel->addListener([this] {
      // The reset to `none` below may call this listener again; that value fails the test here, so
      // the handling does not repeat. Other modes are left untouched for whoever handles them.
      if (isClosed() || c_.refreshNotifyModel->value() != RefreshModes::settings) return;
      fetchGeneralData();
      c_.refreshNotifyModel->setValue(RefreshModes::none);
    });
  if (c_.settingsDataNotifier)
    settingsListener_ = c_.settingsDataNotifier->addListener([this] {
      if (!isClosed()) fetchGeneralData();
    });
}

void CalendarPageCubit::close() {
  if (calendarListener_ && c_.calendarRefreshNotifier) c_.calendarRefreshNotifier->removeListener(*calendarListener_);
  if (refreshListener_ && c_.refreshNotifyModel) c_.refreshNotifyModel->removeListener(*refreshListener_);
  if (settingsListener_ && c_.settingsDataNotifier) c_.settingsDataNotifier->removeListener(*settingsListener_);
  // With the ids gone, a second close() skips the removals.
  calendarListener_.reset();
  refreshListener_.reset();
  settingsListener_.reset();
  Cubit::close();
}

// --- fetching ---------------------------------------------------------------------------------

void CalendarPageCubit::changeCalendarView(const DateTime& date, std::optional<DateTime> end) {
  if (isClosed()) return;
  launch("calendar: fetch the window", fetchAll(date, end));
}

// Launched by this cubit, which cancels it on close: `this` is alive whenever it resumes.
Task<void> CalendarPageCubit::fetchAll(DateTime date, std::optional<DateTime> end) {
  // The iCal request goes out after the entries answer is in, also when that answer was a failure.
  auto entries = fetchCalendarData(date, end);
  co_await std::move(entries);
  auto events = fetchICalData(date, end);
  co_await std::move(events);
}

Task<void> CalendarPageCubit::refreshAfterSignal() {
  co_await delay(std::chrono::seconds(1));
  // The state is read after the wait, so a date or view chosen during that second is the one
  // fetched. Two signals close together both fetch, and the counter settles which answer stands.
  auto fetch = fetchAll(state().selectedDate, std::nullopt);
  co_await std::move(fetch);
}

// Works through a list of window pieces, asking for one at a time, and emits once when the list is
// empty, so the page does not see a half-read window.
Task<void> CalendarPageCubit::fetchCalendarData(DateTime date, std::optional<DateTime> end) {
  if (!c_.getCalendarData) co_return;
  // Taken before the first wait. With two fetches open the first holds 1 while the counter stands
  // at 2, so the first stops at its next check.
  const int request = ++entriesRequest_;
  auto [start, stop] = calendarFetchWindow(date, state().calendarPageEnum, state().settingsData.firstDay.value);
  if (end) {
    const DateTime from = date.toLocal();
    // Just the start is cut to midnight: 2 March 13:45:10 becomes 2 March 00:00:00.
    start = DateTime::local(from.year(), from.month(), from.day());
    stop = *end;
  }
  // The backend answers at most 2,000 entries at once and refuses a larger window: the window
  // is then read again in halves (down to single days, within kMaxWindowPieces requests), and
  // what still cannot be read is left out with a notice instead of showing nothing.
  struct Piece {
    DateTime start, stop;
  };
  // Kept in date order with the earliest piece in front; a split puts its halves back in front to
  // preserve that.
  std::deque<Piece> pieces{{start, stop}};
  std::vector<ScheduleItem> read;
  std::set<std::string> seen;  // an entry over two pieces comes back with each
  bool leftOut = false;
  // Days that even alone hold too many entries: no shorter view shows them, so the page names
  // them (and the day view says so instead of "Nothing scheduled").
  std::vector<DateTime> fullDays;
  bool onlyFullDays = true;
  int requests = 0;
  while (!pieces.empty()) {
    const Piece piece = pieces.front();
    pieces.pop_front();
    CalendarPageParam param{.startDate = calendarQueryText(piece.start), .endDate = calendarQueryText(piece.stop),
                            .childId = childOf(state().childId)};
    auto call = c_.getCalendarData->call(param);
    Result<CalendarEventsDataModel> answer = co_await std::move(call);
    ++requests;
    // An overtaken fetch stops here with its remaining pieces unasked and nothing emitted.
    if (isClosed() || request != entriesRequest_) co_return;
    if (answer) {
      // Entries without an id cannot be told apart, so all of them are kept; of those sharing an
      // id the first one read stays.
      for (auto& item : answer->data)
        if (item.id.empty() || seen.insert(item.id).second) read.push_back(std::move(item));
      continue;
    }
    // Counts steps between dates, not days covered: 2 to 8 March gives 6, a single day gives 0 and
    // cannot be split.
    const DateTime first = piece.start.toLocal().dateOnly();
    const int days = calendarDaysBetween(first, piece.stop.toLocal().dateOnly());
    // Only this refusal is answered by halving; a shorter window would not cure a lost connection.
    const bool tooLarge = answer.error().isA(FailureKind::dioUnAuthorized);  // the backend's 400
    // Counts requests sent, pieces waiting and the two new halves, so whatever is queued can still
    // be asked for within the limit. With 10 sent and 4 waiting, 10 + 4 + 2 = 16 still splits;
    // with 5 waiting it does not.
    if (tooLarge && days >= 1 && requests + static_cast<int>(pieces.size()) + 2 <= kMaxWindowPieces) {
      const DateTime middle = first.addDays((days + 1) / 2);
      // The later half goes in first so that the earlier one ends up in front. For 2 to 8 March
      // the middle is 2 + (6 + 1) / 2 = 5 March: the halves are 5 to 8 March and 2 March to 4
      // March 23:59:59, with no day in both.
      pieces.push_front({middle, piece.stop});
      const DateTime before = middle.addDays(-1);
      pieces.push_front({piece.start, DateTime::local(before.year(), before.month(), before.day(), 23, 59, 59)});
      continue;
    }
    // When the very first request fails for another reason, nothing was read, and returning keeps
    // the previous list. From the second request on, such a failure costs just its own piece.
    if (!tooLarge && requests == 1) {
      log::debug("calendar: entries not fetched: {}", answer.error().message());
      co_return;
    }
    log::warn("calendar: entries from {} to {} left out: {}", param.startDate, param.endDate, answer.error().message());
    leftOut = true;
    // A refused single day is full for certain. Any other piece left out may hold days that could
    // be read, so the notice must not claim that the other days are complete.
    if (tooLarge && days == 0) fullDays.push_back(first);
    else onlyFullDays = false;  // left out for the number of requests: a shorter view reads it
  }
  std::vector<ScheduleItem> events;
  events.reserve(read.size());
  for (const auto& item : read) {
    if (auto adjusted = adjustForDisplay(item)) {
      events.push_back(std::move(*adjusted));
    } else {
      // One unreadable entry must not hide the others.
      log::warn("calendar: entry {} left out, its start \"{}\" or end \"{}\" does not read", item.id, item.startTime,
                item.endTime);
    }
  }
  std::ranges::sort(fullDays);
  // Must be built before `fullDays` is moved into the state below. If 10 March is the one piece
  // missing from 9 to 11 March, the notice names that day; with other gaps it is the general text.
  const std::string notice = !leftOut        ? std::string()
                             : onlyFullDays ? tooManyEntriesOnDaysNotice(fullDays)
                                            : std::string(kTooManyEntriesNotice);
  emit(state().copyWith({.events = std::move(events), .tooManyEntriesNotice = notice, .daysLeftOut = std::move(fullDays)}));
}

// Sends a single request without halving, and a failure leaves the iCal events as they were.
Task<void> CalendarPageCubit::fetchICalData(DateTime date, std::optional<DateTime> end) {
  if (!c_.getIcalData) co_return;
  const int request = ++iCalRequest_;
  auto [start, stop] = calendarFetchWindow(date, state().calendarPageEnum, state().settingsData.firstDay.value);
  if (end) {
    // Unlike the entries window, the end is also widened, to 23:59:59 of its local day.
    const DateTime from = date.toLocal(), to = end->toLocal();
    start = DateTime::local(from.year(), from.month(), from.day());
    stop = DateTime::local(to.year(), to.month(), to.day(), 23, 59, 59);
  }
  // The signed-in account's feeds, also when a parent looks at a child's calendar.
  GetICalDataParams params{.startDate = start.toIso8601String(), .endDate = stop.toIso8601String(), .childIds = {}};
  auto call = c_.getIcalData->call(params);
  Result<ICalDataResponseModel> answer = co_await std::move(call);
  if (isClosed() || request != iCalRequest_) co_return;
  if (!answer) {
    log::debug("calendar: iCal events not fetched: {}", answer.error().message());
    co_return;
  }
  emit(state().copyWith({.iCalEvents = iCalEventsAsEntries(answer->data)}));
}

void CalendarPageCubit::setSelectedDate(const DateTime& date) { emit(state().copyWith({.selectedDate = date})); }

void CalendarPageCubit::updateCalendarView(CalendarPageEnum view) { emit(state().copyWith({.calendarPageEnum = view})); }

void CalendarPageCubit::setChildId(const std::string& id) {
  // Has to come before the fetch, which reads the child from the state.
  emit(state().copyWith({.childId = id}));
  changeCalendarView(DateTime::now());
}

void CalendarPageCubit::fetchGeneralData() {
  if (c_.settingsDataNotifier) emit(state().copyWith({.settingsData = c_.settingsDataNotifier->value()}));
}

// --- filters ----------------------------------------------------------------------------------

void CalendarPageCubit::getDataFilters() {
  if (!isClosed()) launch("calendar: load the filters", loadFilters());
}

Task<void> CalendarPageCubit::loadFilters() {
  if (!c_.getDataFilters) co_return;
  auto call = c_.getDataFilters->call(NoParams{});
  Result<DataFilters> stored = co_await std::move(call);
  if (isClosed() || !stored) co_return;
  // An empty stored list counts as nothing stored yet. A failed read returned above and so does
  // not replace the filters with the defaults.
  DataFilters filters = stored->filters.empty() ? defaultDataFilters() : *stored;
  emit(state().copyWith({.dataFilters = std::move(filters)}));
}

void CalendarPageCubit::setDataFilter(const DataFilterItem& item) {
  if (isClosed()) return;
  DataFilters next = toggledFilter(state().dataFilters, item);
  emit(state().copyWith({.dataFilters = next}));
  if (c_.setDataFilters) {
    // Saved in the background; a failed write is ignored.
    launch("calendar: save the filters", [](std::shared_ptr<IUseCase<bool, DataFilters>> save, DataFilters filters) -> Task<void> {
      co_await save->call(filters);
    }(c_.setDataFilters, std::move(next)));
  }
}

void CalendarPageCubit::toggleSubjectFilter(const std::string& subjectName) {
  std::set<std::string> names = state().noSubjectsSelected ? std::set<std::string>{} : state().selectedSubjectNames;
  // erase() returns how many names it removed, so 0 means the name was absent and gets added.
  // Toggling the last chosen name off leaves an empty set, which the flag records.
  if (!names.erase(subjectName)) names.insert(subjectName);
  const bool none = names.empty();
  emit(state().copyWith({.selectedSubjectNames = std::move(names), .noSubjectsSelected = none}));
}

// --- connected calendars ----------------------------------------------------------------------

void CalendarPageCubit::fetchConnectedCalendars(int attempt) {
  if (!isClosed()) launch("calendar: connected calendars", loadConnectedCalendars(attempt));
}

Task<void> CalendarPageCubit::loadConnectedCalendars(int attempt) {
  if (!c_.getIcalUrls) co_return;
  for (;; ++attempt) {
    auto call = c_.getIcalUrls->call(NoParams{});
    Result<ICalUrlListResponseModel> feeds = co_await std::move(call);
    if (isClosed()) co_return;
    if (!feeds) {
      if (attempt >= 3) co_return;  // four tries in all; the header keeps what it knew
      // Counted from attempt 0, the waits are 1, 2 and 3 seconds before the second, third and
      // fourth try.
      co_await delay(std::chrono::seconds(attempt + 1));
      continue;
    }
    const int count = static_cast<int>(feeds->data.size());
    if (count == 0) {
      // Without feeds the row is hidden, and the count of times it was shown is not used up.
      emit(state().copyWith({.connectedCalendarCount = 0, .showConnectedCalendarRow = false}));
      co_return;
    }
    bool show = false;
    std::string title;
    if (c_.preferences) {
      // Read before it is raised: counts 0, 1 and 2 show the row, and the fourth load finds 3 and
      // hides it.
      show = c_.preferences->getCalendarConnectedRowShownCount() < 3;
      if (show) c_.preferences->incrementCalendarConnectedRowShownCount();
      title = c_.preferences->getLastConnectedCalendarProviderTitle();
    }
    emit(state().copyWith(
        {.connectedCalendarCount = count, .showConnectedCalendarRow = show, .connectedCalendarProviderTitle = title}));
    co_return;
  }
}

void CalendarPageCubit::onReturnedFromCalendarSync(const std::string& providerTitle) {
  // Stored before the fetch, which reads the title back from the preferences. An empty title keeps
  // the stored one.
  if (!providerTitle.empty() && c_.preferences) c_.preferences->setLastConnectedCalendarProviderTitle(providerTitle);
  fetchConnectedCalendars();
}

// --- rescheduling and completion --------------------------------------------------------------

void CalendarPageCubit::replaceEvent(const ScheduleItem& entry) {
  std::vector<ScheduleItem> events = state().events;
  auto it = std::ranges::find_if(events, [&](const ScheduleItem& e) { return e.id == entry.id; });
  // A newer window may have replaced the list while the server was asked; an entry no longer in it
  // is not brought back.
  if (it == events.end()) return;
  *it = entry;
  emit(state().copyWith({.events = std::move(events)}));
}

void CalendarPageCubit::updateSchedule(const ScheduleItem& entry, const DateTime& start, const DateTime& end) {
  if (isClosed()) return;
  std::optional<CalendarMove> move = calendarMoveFor(entry, start, end, state().childId);
  // Without a move for this entry, nothing changes on screen and nothing is sent.
  if (!move) return;
  auto current = std::ranges::find_if(state().events, [&](const ScheduleItem& e) { return e.id == entry.id; });
  // Copied from the list, as this is what a refusal must restore, and replaceEvent() below swaps
  // out the list that `current` points into. An entry outside the list is still sent, just not
  // redrawn.
  const ScheduleItem before = current != state().events.end() ? *current : entry;
  // The entry stays where it was dropped while the server is asked.
  ScheduleItem moved = before;
  moved.startTime = calendarDropText(start);
  moved.endTime = calendarDropText(end);
  // The drop gave the task a clock time, so it is marked as having one; a refusal restores the old
  // flag along with the rest of `before`.
  if (entry.entityType == ScheduleItemType::task) moved.taskHasTime = true;
  replaceEvent(moved);
  launch("calendar: move an entry", sendMove(before, std::move(*move)));
}

// Reduces the differing answer types to accepted or not. A use case that was not supplied counts
// as a refusal, so the entry springs back.
template <class R, class P>
Task<bool> CalendarPageCubit::ask(std::shared_ptr<IUseCase<R, P>> useCase, P params) {
  if (!useCase) co_return false;
  auto call = useCase->call(params);
  Result<R> answer = co_await std::move(call);
  if (!answer) log::debug("calendar: move refused: {}", answer.error().message());
  co_return answer.has_value();
}

// Launched by this cubit, which cancels it on close: `this` is alive whenever it resumes.
Task<void> CalendarPageCubit::sendMove(ScheduleItem before, CalendarMove move) {
  bool accepted = false;
  // The type held by the variant picks the use case, so at most one branch sends.
  if (auto* p = std::get_if<UpdateClassParams>(&move)) accepted = co_await ask(c_.updateClass, *p);
  else if (auto* p = std::get_if<UpdateXtraParams>(&move)) accepted = co_await ask(c_.updateXtra, *p);
  else if (auto* p = std::get_if<ExamsUpdateParams>(&move)) accepted = co_await ask(c_.updateExams, *p);
  else if (auto* p = std::get_if<UpdateTasksParams>(&move)) accepted = co_await ask(c_.updateTasks, *p);
  else if (auto* p = std::get_if<UpdateHolidayParams>(&move)) accepted = co_await ask(c_.updateHoliday, *p);
  // After close() neither the list is touched nor the change announced, even if the server
  // accepted the move.
  if (isClosed()) co_return;
  if (!accepted) {
    // A refused move springs back to where the server still has it.
    replaceEvent(before);
    co_return;
  }
  // The calendar itself already shows the move.
  ScheduleChangeNotifiers{c_.scheduleUpdateNotifier, c_.refreshNotifyModel, nullptr}.announce(
      changedKind(before.entityType));
}

void CalendarPageCubit::markTaskAsComplete(const ScheduleItem& entry) {
  if (isClosed()) return;
  auto it = std::ranges::find_if(state().events, [&](const ScheduleItem& e) { return e.id == entry.id; });
  if (it == state().events.end()) return;
  // Taken from the list and not from the caller's entry, which may be older. It is a copy because
  // the next line replaces the list.
  const ScheduleItem before = *it;
  replaceEvent(before.copyWith({.completed = true, .percentage = 1.0}));
  launch("calendar: complete a task", sendCompletion(before));
}

Task<void> CalendarPageCubit::sendCompletion(ScheduleItem before) {
  // Stays false without a use case, so the tick is taken back. An accepted tick needs nothing
  // more, as the list already shows it.
  bool done = false;
  if (c_.completeTask) {
    auto call = c_.completeTask->call(before.id);
    Result<bool> answer = co_await std::move(call);
    done = answer.has_value();
  }
  if (isClosed()) co_return;
  if (!done) replaceEvent(before);
}

}  // namespace plannora
