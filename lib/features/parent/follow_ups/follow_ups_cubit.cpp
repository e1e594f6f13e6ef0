/*
 * Loads the parent's students and their follow-up list, and keeps the list in step with the chosen
 * filter and student, with edits made elsewhere and with the badge count. Both load and refresh
 * fetch the students first and ask for the list only when there are some. Each list request goes
 * through nextFetch, which skips a duplicate and numbers the rest, so that followUpsFetch can drop
 * an answer that a newer request has overtaken. Local edits are laid over the list as overrides
 * until the next accepted answer replaces them.
 */
#include "lib/features/parent/follow_ups/follow_ups_cubit.h"

#include "lib/features/parent/connections/parent_connect_errors.h"
#include "lib/managers/analytics_events.h"
#include "lib/managers/analytics_service.h"
#include "lib/model/core/parent_overrides.h"
#include "lib/ui_common/student_color_changed_notifier.h"

namespace plannora {

namespace {

// Trailing blanks are cut from the name, so a child without a last name, for example, does not
// show a dangling space.
std::vector<StudentsItem> studentsOf(const std::vector<Children>& children) {
  std::vector<StudentsItem> out;
  for (const auto& c : children) {
    std::string name = c.getChildName();
    while (!name.empty() && name.back() == ' ') name.pop_back();
    out.push_back({std::move(name), "", c.childId});
  }
  return out;
}

}  // namespace

// The listeners are added here, once the cubit is fully built. They capture a plain pointer, so
// listening does not keep the cubit alive. Nothing is fetched yet: that starts with load() or
// refresh().
std::shared_ptr<FollowUpsCubit> FollowUpsCubit::create(Deps deps) {
  auto cubit = std::make_shared<FollowUpsCubit>(std::move(deps));
  FollowUpsCubit* self = cubit.get();
  // The listeners are removed in close(), before the cubit can go.
  const auto listen = [self](std::shared_ptr<Listenable> source, std::function<void()> fn) {
    // A source that was not supplied is skipped, so the cubit works without it.
    if (source) self->listeners_.emplace_back(source, source->addListener(std::move(fn)));
  };
  listen(self->deps_.childData, [self] { self->refresh(); });
  listen(self->deps_.parentMetadata, [self] {
    self->emit(self->state().copyWith(
        {.followUpOverrides = withAnnounced(self->state().followUpOverrides, self->deps_.parentMetadata->followUpOverrides()),
         .noteOverrides = withAnnounced(self->state().noteOverrides, self->deps_.parentMetadata->noteOverrides())}));
  });
  // An entry tagged on another page raises the count once the backend has it: the list, which
  // does not hold it yet, is fetched again. (An untagged entry stays listed until then.)
  if (self->deps_.followUpBadge) {
    self->badgeSeen_ = self->deps_.followUpBadge->value();
    listen(self->deps_.followUpBadge, [self] {
      const int now = self->deps_.followUpBadge->value();
      // Only a rise fetches again: 2 to 3 refreshes, while 3 to 0, as when this cubit clears the
      // badge, just lowers badgeSeen_. That keeps clearing from setting off a refresh and lets a
      // later 1 count as a rise.
      if (now > self->badgeSeen_ && !self->state().isLoading) self->refresh();
      self->badgeSeen_ = now;
    });
  }
  // The colours live outside the state, so the revision is raised to make the new state differ
  // from the old one and reach the listeners.
  listen(self->deps_.studentColors,
         [self] { self->emit(self->state().copyWith({.colorRevision = self->state().colorRevision + 1})); });
  return cubit;
}

// The base is initialised before deps_, so the colours are read before deps is moved from.
FollowUpsCubit::FollowUpsCubit(Deps deps)
    : Cubit(FollowUpsState{.colors = deps.studentColors}), deps_(std::move(deps)) {}

// The listeners go before the base closes, so that no source can make a closed cubit emit.
void FollowUpsCubit::close() {
  for (auto& [source, id] : listeners_) source->removeListener(id);
  listeners_.clear();
  Cubit::close();
}

void FollowUpsCubit::load() { launch("follow-ups: load", loadAll()); }
void FollowUpsCubit::refresh() { launch("follow-ups: refresh", refreshAll()); }

// The list is awaited here, unlike in refreshAll, so isLoading stays true until its answer is in.
// A load without an error clears the badge whether or not the tab is shown.
Task<void> FollowUpsCubit::loadAll() {
  emit(state().copyWith({.isLoading = true, .hasLoadError = false}));
  if (deps_.analytics) {
    const AnalyticsModel viewed = AnalyticsEvents::fcFollowUpsViewed();
    deps_.analytics->logAppEvent(viewed.name, viewed.properties);
  }
  co_await fetchStudents();
  if (!state().children.empty())
    if (auto next = nextFetch()) co_await followUpsFetch(std::move(*next));
  emit(state().copyWith({.isLoading = false}));
  if (!state().hasLoadError && deps_.followUpBadge) deps_.followUpBadge->setValue(0);
}

// The list fetch is only launched, so the badge check that follows rests on the students' result
// and does not wait for the list.
Task<void> FollowUpsCubit::refreshAll() {
  co_await fetchStudents();
  if (!state().children.empty()) fetchFollowUps();
  clearBadgeWhenShown();
}

void FollowUpsCubit::setShown(bool shown) {
  if (shown == shown_) return;
  shown_ = shown;
  // During a load the badge is left alone, since loadAll clears it at its end if nothing failed.
  if (!state().isLoading) clearBadgeWhenShown();
}

void FollowUpsCubit::clearBadgeWhenShown() {
  if (shown_ && !state().hasLoadError && deps_.followUpBadge && deps_.followUpBadge->value() != 0)
    deps_.followUpBadge->setValue(0);
}

Task<void> FollowUpsCubit::fetchStudents() {
  if (!deps_.getAllChildren) {  // the portal's services are not registered: nothing to show
    emit(state().copyWith({.hasLoadError = true}));
    co_return;
  }
  const NoParams none;
  auto request = deps_.getAllChildren->call(none);
  auto result = co_await std::move(request);
  // The students from an earlier fetch stay in the state, so after a failed refresh the list can
  // still be asked for with them.
  if (!result) {
    logLoadError(result.error());
    emit(state().copyWith({.hasLoadError = true}));
    co_return;
  }
  emit(state().copyWith({.hasLoadError = false, .children = studentsOf(result->data)}));
}

// Returns nothing when the service is absent or the same request is already on its way. Otherwise
// it records the key and takes the next number, so a returned request has to be run:
// followUpsFetch is what frees the key.
std::optional<FollowUpsCubit::FollowUpsRequest> FollowUpsCubit::nextFetch() {
  if (!deps_.getParentFollowUps) return std::nullopt;
  GetFollowUpsParams params{.childId = state().isViewingAllStudents ? std::nullopt : state().selectedChildId,
                            .filter = state().activeFilter};
  // The key joins child and filter; with all students in view the part before the colon is empty.
  std::string key = params.childId.value_or("") + ":" + filterValue(params.filter);
  if (keyInFlight_ == key) return std::nullopt;
  keyInFlight_ = key;
  return FollowUpsRequest{.key = std::move(key), .params = std::move(params), .number = ++newestRequest_};
}

void FollowUpsCubit::fetchFollowUps() {
  if (auto next = nextFetch()) launch("follow-ups: fetch", followUpsFetch(std::move(*next)));
}

// Launched by (or awaited inside work launched by) the cubit, which cancels it on close.
Task<void> FollowUpsCubit::followUpsFetch(FollowUpsRequest request) {
  auto call = deps_.getParentFollowUps->call(request.params);
  auto result = co_await std::move(call);
  // Another chip or student was chosen since: its own answer is the one to show, even when this
  // one comes in after it.
  if (request.number != newestRequest_) co_return;
  // Only the newest request frees the key. If A is followed by B and then A again, they are
  // numbered 1, 2 and 3; answers 1 and 2 leave above, and the key of 3 stays held until its own
  // answer.
  keyInFlight_.reset();
  if (isClosed()) co_return;
  if (!result) {
    logLoadError(result.error());
    emit(state().copyWith({.hasLoadError = true}));
    co_return;
  }
  // The store is cleared together with the overrides below. If it kept them, its next announcement
  // would lay the old edits over the fresh list through the listener in create.
  if (deps_.parentMetadata) deps_.parentMetadata->clearQuietly();
  emit(state().copyWith({.hasLoadError = false,
                         .followUpsData = result->data,
                         .fetchCount = state().fetchCount + 1,
                         .followUpOverrides = std::map<std::string, bool>{},
                         .noteOverrides = std::map<std::string, std::string>{}}));
}

// Choosing the active filter again does nothing. The new filter is emitted before the fetch
// because nextFetch reads it from the state.
void FollowUpsCubit::selectFilter(FilterOption filter) {
  if (filter == state().activeFilter) return;
  emit(state().copyWith({.activeFilter = filter}));
  fetchFollowUps();
}

// No student id means all students. A repeated choice is not stopped here, but nextFetch drops it
// while the same request is still running.
void FollowUpsCubit::selectStudentViewOption(const std::string& label, std::optional<std::string> studentId) {
  emit(state().copyWith({.isViewingAllStudents = !studentId.has_value(),
                         .selectedStudentView = label,
                         .selectedChildId = studentId}));
  fetchFollowUps();
}

// The state is not changed here: the edit goes to the shared store and comes back through the
// metadata listener when the store announces it.
void FollowUpsCubit::updateEventMetadata(const std::string& entryId, bool followUp, const std::string& note) {
  if (deps_.parentMetadata) deps_.parentMetadata->update(entryId, followUp, note);
}

void FollowUpsCubit::logLoadError(const Failure& failure) {
  if (deps_.analytics) logParentError(*deps_.analytics, "follow_ups", failure);
}

}  // namespace plannora
