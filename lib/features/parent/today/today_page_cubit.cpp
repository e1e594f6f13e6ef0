/*
 * Loads the parent's Today data and publishes it as one state. A full or quiet load fetches the
 * student list, emits the students, and then starts the dashboard and schedule requests side by
 * side. Each of the three kinds of request has a counter: a request takes the next number when it
 * starts and compares it after its co_await, so an overtaken answer is dropped. Notifiers joined
 * in create() trigger reloads or small state changes until close() leaves them.
 */
#include "lib/features/parent/today/today_page_cubit.h"

#include <cstdio>

#include "lib/features/parent/connections/parent_connect_errors.h"
#include "lib/managers/analytics_service.h"
#include "lib/model/core/parent_overrides.h"
#include "lib/network/connectivity_status_notifier.h"
#include "lib/ui_common/student_color_changed_notifier.h"
#include "platform/core/date_time.h"

namespace plannora {

namespace {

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

// "2025-03-10" needs ten characters and the terminator, which fits the buffer; snprintf cuts off
// anything longer.
std::string TodayPageCubit::todayText() {
  const DateTime d = DateTime::now().toLocal();
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year(), d.month(), d.day());
  return text;
}

// Listening starts here and not in the constructor, so a cubit built directly reacts to no
// notifier. The callbacks hold a raw pointer because a shared one would let the notifiers keep the
// cubit alive.
std::shared_ptr<TodayPageCubit> TodayPageCubit::create(Deps deps) {
  auto cubit = std::make_shared<TodayPageCubit>(std::move(deps));
  TodayPageCubit* self = cubit.get();
  // The listeners are removed in close(), before the cubit can go.
  const auto listen = [self](std::shared_ptr<Listenable> source, std::function<void()> fn) {
    // A missing notifier is skipped. The stored shared pointer keeps the source alive until
    // close() has removed the listener from it.
    if (source) self->listeners_.emplace_back(source, source->addListener(std::move(fn)));
  };
  listen(self->deps_.childData, [self] { self->getAllChildren(); });
  // The listener reports only later changes, so the current value is read once here. Without it a
  // start while offline would look online.
  if (self->deps_.connectivity && self->deps_.connectivity->isOffline())
    self->emit(self->state().copyWith({.isOffline = true}));
  listen(self->deps_.connectivity, [self] { self->onConnectivity(); });
  if (self->deps_.setTimezone) self->launch("today: send time zone", self->sendTimeZone());
  listen(self->deps_.parentMetadata, [self] {
    self->emit(self->state().copyWith(
        {.followUpOverrides = withAnnounced(self->state().followUpOverrides, self->deps_.parentMetadata->followUpOverrides()),
         .noteOverrides = withAnnounced(self->state().noteOverrides, self->deps_.parentMetadata->noteOverrides())}));
  });
  listen(self->deps_.scheduleChanged, [self] { self->refreshChildren(); });
  listen(self->deps_.studentColors,
         [self] { self->emit(self->state().copyWith({.colourSlots = self->colourSlotsOf(self->state().children)})); });
  return cubit;
}

TodayPageCubit::TodayPageCubit(Deps deps) : Cubit(TodayPageState{.date = todayText()}), deps_(std::move(deps)) {}

// Listeners go first, so no notifier can call into a closed cubit. Clearing the list makes a
// second pass over it do nothing.
void TodayPageCubit::close() {
  for (auto& [source, id] : listeners_) source->removeListener(id);
  listeners_.clear();
  Cubit::close();
}

// Launched by the cubit, which cancels it on close. The answer is not needed.
Task<void> TodayPageCubit::sendTimeZone() {
  // The parameter is a named local, so it lives in the coroutine frame and remains valid while the
  // request is suspended.
  const NoParams none;
  auto request = deps_.setTimezone->call(none);
  (void)co_await std::move(request);
}

// The ids are collected in full first, because a student's colour is resolved against the whole
// list. Without a colour notifier the position counts: s1 gets 0 and s2 gets 1.
std::map<std::string, int> TodayPageCubit::colourSlotsOf(const std::vector<StudentsItem>& students) const {
  std::vector<std::string> ids;
  for (const auto& s : students) ids.push_back(s.id);
  std::map<std::string, int> slots;
  for (std::size_t i = 0; i < ids.size(); ++i)
    slots[ids[i]] = deps_.studentColors ? deps_.studentColors->resolveIndexFor(ids[i], ids) : static_cast<int>(i);
  return slots;
}

// A repeated notice with the same value ends early, so it can't start a second reload. Going
// offline only sets the flag and leaves the loaded content in place.
void TodayPageCubit::onConnectivity() {
  const bool offline = deps_.connectivity->isOffline();
  if (offline == state().isOffline) return;
  emit(state().copyWith({.isOffline = offline}));
  if (!offline) refreshChildren();
}

void TodayPageCubit::getAllChildren() { launch("today: load", loadAll()); }
void TodayPageCubit::refreshChildren() { launch("today: refresh", refreshAll()); }

// No value means all students. The placeholder chosen for that view has an empty id, which must
// not be sent as a student's id.
std::optional<std::string> TodayPageCubit::currentStudentId() const {
  if (state().isViewingAllStudents) return std::nullopt;
  return state().selectedStudent.id;
}

Task<std::optional<ParentChildrenData>> TodayPageCubit::fetchStudents(bool fullLoad) {
  // Full and quiet loads share this counter, so whichever starts later overtakes the other. It is
  // raised before any return.
  const std::uint64_t sequence = ++studentsSequence_;
  if (!deps_.getAllChildren) {  // the portal's services are not registered: nothing to show
    if (fullLoad) emit(state().copyWith({.isLoading = false, .hasLoadError = state().children.empty()}));
    co_return std::nullopt;
  }
  const NoParams none;
  auto request = deps_.getAllChildren->call(none);
  auto result = co_await std::move(request);
  if (sequence != studentsSequence_) co_return std::nullopt;  // a newer list request answers for both
  if (!result) {
    if (fullLoad) {
      if (deps_.analytics) logParentError(*deps_.analytics, "today_page", result.error());
      // The error state appears only when no student is known. With two students from an earlier
      // load hasLoadError stays false and the content remains.
      emit(state().copyWith({.isLoading = false, .hasLoadError = state().children.empty()}));
    }
    co_return std::nullopt;
  }
  // Reached only by the newest request and only on success, so a failed or overtaken answer
  // doesn't count as a sync.
  if (deps_.connectivity) deps_.connectivity->markSynced();
  co_return std::move(*result);
}

// isLoading stays true after the students arrive; dashboardFetch ends it. This keeps the skeleton
// up until there is a dashboard to show.
Task<void> TodayPageCubit::loadAll() {
  emit(state().copyWith({.isLoading = true, .hasLoadError = false}));
  auto students = co_await fetchStudents(true);
  if (!students) co_return;
  std::vector<StudentsItem> children = studentsOf(students->data);
  // The slots are worked out before the emit, which moves the children away.
  std::map<std::string, int> slots = colourSlotsOf(children);
  emit(state().copyWith({.selectedStudent = allStudentsItem(),
                         .children = std::move(children),
                         .childrenData = students->data,
                         .selectedStudentView = "All students",
                         .isViewingAllStudents = true,
                         .colourSlots = std::move(slots)}));
  getDashboard(std::nullopt);
  getParentSchedule(std::nullopt);
}

// Neither isLoading nor the chosen student is touched, so the page keeps its content and selection
// while this runs.
Task<void> TodayPageCubit::refreshAll() {
  auto students = co_await fetchStudents(false);
  if (!students) co_return;
  std::vector<StudentsItem> children = studentsOf(students->data);
  std::map<std::string, int> slots = colourSlotsOf(children);
  emit(state().copyWith({.children = std::move(children), .childrenData = students->data, .colourSlots = std::move(slots)}));
  // The selection is read after the wait, so a student chosen while the list was on its way is the
  // one asked for.
  getDashboard(currentStudentId());
  getParentSchedule(currentStudentId());
}

void TodayPageCubit::getDashboard(std::optional<std::string> studentId) {
  GetDashboardParams params{.childId = std::move(studentId), .timeline = timelineOf(state().filter.type)};
  // The number is taken at the call, before any answer can come. Choosing s1 and then s2 gives,
  // say, 4 and 5, and the answer carrying 4 no longer matches.
  launch("today: dashboard", dashboardFetch(++dashboardSequence_, std::move(params)));
}

Task<void> TodayPageCubit::dashboardFetch(std::uint64_t sequence, GetDashboardParams params) {
  // The flags end here too; otherwise the page would wait for an answer that is never requested.
  if (!deps_.getDashboard) {
    emit(state().copyWith({.isLoading = false, .isDashboardRefreshing = false}));
    co_return;
  }
  auto request = deps_.getDashboard->call(params);
  auto result = co_await std::move(request);
  // An answer for a student (or all of them) the parent has since left is dropped.
  if (sequence != dashboardSequence_) co_return;
  // A failure ends the waiting but keeps the last dashboard and the overrides.
  if (!result) {
    emit(state().copyWith({.isLoading = false, .isDashboardRefreshing = false}));
    co_return;
  }
  // A fresh answer supersedes the announced tags and notes. The shared notifier is cleared along
  // with the state's maps, or the next announcement would bring old entries back.
  if (deps_.parentMetadata) deps_.parentMetadata->clearQuietly();
  emit(state().copyWith({.dashboardData = std::move(*result),
                         .isLoading = false,
                         .hasScheduleLoaded = true,
                         .isDashboardRefreshing = false,
                         .followUpOverrides = std::map<std::string, bool>{},
                         .noteOverrides = std::map<std::string, std::string>{}}));
}

void TodayPageCubit::getParentSchedule(std::optional<std::string> childId) {
  GetParentScheduleParams params{.childId = std::move(childId), .date = state().date};
  launch("today: schedule", scheduleFetch(++scheduleSequence_, std::move(params)));
}

Task<void> TodayPageCubit::scheduleFetch(std::uint64_t sequence, GetParentScheduleParams params) {
  if (!deps_.getParentSchedule) co_return;
  auto request = deps_.getParentSchedule->call(params);
  auto result = co_await std::move(request);
  // A failed schedule request leaves the previous schedule standing. No flag needs resetting,
  // because none waits for this request.
  if (sequence != scheduleSequence_ || !result) co_return;
  emit(state().copyWith({.scheduleData = std::move(result->data)}));
}

// The selection is emitted before the requests start, so the header changes at once and the
// refreshing flag is already up. dashboardFetch lowers it when the newest request ends, whether it
// succeeds or fails.
void TodayPageCubit::selectStudentViewOption(const StudentViewOption& option) {
  if (!option.studentId) {
    emit(state().copyWith({.selectedStudent = allStudentsItem(),
                           .selectedStudentView = option.label,
                           .isViewingAllStudents = true,
                           .isDashboardRefreshing = true}));
  } else {
    emit(state().copyWith({.selectedStudent = StudentsItem{option.label, "", *option.studentId},
                           .selectedStudentView = option.label,
                           .isViewingAllStudents = false,
                           .isDashboardRefreshing = true}));
  }
  getDashboard(option.studentId);
  getParentSchedule(option.studentId);
}

}  // namespace plannora
