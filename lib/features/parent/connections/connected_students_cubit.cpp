/*
 * Runs the parent's student and invitation requests and turns their answers into new states. Plain
 * loads are started with launch and report through the state alone, while send, resend, revoke and
 * remove are tasks whose caller also awaits a value. A list published through childDataChanged
 * wakes this cubit's own listener too, so a publish from here is followed by one more reload. A
 * periodic timer drives the search for a new student, and whether it is still active decides if a
 * late answer counts. create() attaches the listeners and close() detaches them, so the two
 * bracket all other calls.
 */
#include "lib/features/parent/connections/connected_students_cubit.h"

#include <algorithm>

#include "lib/features/parent/connections/parent_connect_errors.h"
#include "lib/managers/analytics_service.h"
#include "lib/model/rules/string_extension.h"

namespace plannora {

ConnectedStudentsCubit::ConnectedStudentsCubit(Deps deps)
    : Cubit(ConnectedStudentsState{}), deps_(std::move(deps)) {}

std::shared_ptr<ConnectedStudentsCubit> ConnectedStudentsCubit::create(Deps deps) {
  auto cubit = std::make_shared<ConnectedStudentsCubit>(std::move(deps));
  cubit->start();
  return cubit;
}

// The listeners are removed by close(), so `this` is alive whenever they run.
void ConnectedStudentsCubit::start() {
  // Both notifiers are optional: without them the cubit still loads lists and sends requests, but
  // nothing from outside triggers a reload. The returned ids are kept because close() needs them
  // to detach.
  if (deps_.childDataChanged) childDataListener_ = deps_.childDataChanged->addListener([this] { getStudents(); });
  if (deps_.pushNotifier) pushListener_ = deps_.pushNotifier->addListener([this] { onPush(); });
}

void ConnectedStudentsCubit::getStudents() { launch("connected students: list", fetchStudents()); }

// Launched by the cubit (or awaited by one of its own launched tasks): cancelled on close.
Task<void> ConnectedStudentsCubit::fetchStudents() {
  // Only the status changes here and in the error branch, so the students of the last good answer
  // stay in the state during a reload and after a failed one.
  emit(state().copyWith({.status = ConnectedStudentsStatus::loading}));
  const NoParams none;
  auto request = deps_.getAllChildren->call(none);
  const Result<ParentChildrenData> answer = co_await std::move(request);
  if (!answer) {
    emit(state().copyWith({.status = ConnectedStudentsStatus::error}));
    co_return;
  }
  emit(state().copyWith({.status = ConnectedStudentsStatus::loaded, .students = answer->data}));
}

void ConnectedStudentsCubit::loadInvitations() { launch("connected students: invitations", fetchInvitations()); }

Task<void> ConnectedStudentsCubit::fetchInvitations() {
  const std::string pending = "PENDING";
  auto request = deps_.getInvitations->call(pending);
  const Result<std::vector<ParentInvitation>> answer = co_await std::move(request);
  if (!answer) {
    applyError(answer.error());
    co_return;
  }
  // The answer replaces the whole list instead of being merged into it, so an invitation the
  // server no longer returns disappears.
  emit(state().copyWith({.invitations = *answer}));
}

void ConnectedStudentsCubit::applyError(const Failure& failure) {
  // Maps a failure to the fields the invitation screens show. Both busy flags are dropped
  // whichever request failed, and the lists are left as they were.
  const ParentConnectErrorFields error = readParentConnectError(failure);
  emit(state().copyWith({.inviteNetworkError = error.networkError,
                         .isLoadingJoinCode = false,
                         .isUpdatingInvitation = false,
                         .parentConnectError = error.code,
                         .retryAfterSeconds = error.retryAfterSeconds}));
}

namespace {

// The invitation requests' shared start: a request runs, the last error is cleared.
ConnectedStudentsState::Changes invitationRequestStarted() {
  return {.inviteNetworkError = false, .isUpdatingInvitation = true, .parentConnectError = ParentConnectErrorCode::none};
}

}  // namespace

// The caller holds the cubit (a screen awaiting the answer); `self` keeps it alive across the
// awaits, and the closed check drops an answer that arrives after close().
Task<std::optional<ParentInvitation>> ConnectedStudentsCubit::sendInvitation(std::string email, std::string name) {
  // shared_from_this needs an existing shared_ptr owner, so this call works on a cubit made by
  // create() but not on one built on the stack.
  auto self = shared_from_this();
  emit(state().copyWith(invitationRequestStarted()));
  std::string address = trimmedText(email);
  std::ranges::transform(address, address.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const InviteChildParams params{.email = address, .name = trimmedText(name)};
  auto request = deps_.sendInvitation->call(params);
  const Result<ParentInvitation> answer = co_await std::move(request);
  if (isClosed()) co_return std::nullopt;
  if (!answer) {
    applyError(answer.error());
    co_return std::nullopt;
  }
  // The list is read after the await, not before it, so a load or revoke that finished in the
  // meantime is kept. The new invitation goes to the front.
  std::vector<ParentInvitation> invitations = state().invitations;
  invitations.insert(invitations.begin(), *answer);
  emit(state().copyWith({.invitations = std::move(invitations), .isUpdatingInvitation = false}));
  co_return *answer;
}

Task<std::optional<ParentInvitation>> ConnectedStudentsCubit::resendInvitation(std::string invitationId) {
  auto self = shared_from_this();
  emit(state().copyWith(invitationRequestStarted()));
  auto request = deps_.resendInvitation->call(invitationId);
  const Result<ParentInvitation> answer = co_await std::move(request);
  if (isClosed()) co_return std::nullopt;
  if (!answer) {
    applyError(answer.error());
    co_return std::nullopt;
  }
  std::vector<ParentInvitation> invitations = state().invitations;
  // Matches on the id that was asked for and replaces the entry in place, which keeps the order.
  // If the entry has left the list meanwhile, the list stays unchanged and the caller still gets
  // the answer.
  for (ParentInvitation& invitation : invitations)
    if (invitation.id == invitationId) invitation = *answer;
  emit(state().copyWith({.invitations = std::move(invitations), .isUpdatingInvitation = false}));
  co_return *answer;
}

Task<bool> ConnectedStudentsCubit::revokeInvitation(std::string invitationId) {
  auto self = shared_from_this();
  emit(state().copyWith(invitationRequestStarted()));
  auto request = deps_.revokeInvitation->call(invitationId);
  const Result<bool> answer = co_await std::move(request);
  if (isClosed()) co_return false;
  if (!answer) {
    applyError(answer.error());
    co_return false;
  }
  std::vector<ParentInvitation> invitations = state().invitations;
  // Erasing by id does nothing when the entry is already gone, so a list reloaded during the
  // request causes no trouble.
  std::erase_if(invitations, [&](const ParentInvitation& i) { return i.id == invitationId; });
  emit(state().copyWith({.invitations = std::move(invitations), .isUpdatingInvitation = false}));
  co_return true;
}

Task<bool> ConnectedStudentsCubit::removeStudent(std::string studentId) {
  auto self = shared_from_this();
  emit(state().copyWith({.isRemovingStudent = true, .removeErrorMessage = ""}));
  auto request = deps_.removeChild->call(studentId);
  const Result<bool> answer = co_await std::move(request);
  if (isClosed()) co_return false;
  if (!answer) {
    // A failed removal is logged and reported through removeErrorMessage rather than applyError,
    // so the invitation error fields keep their values.
    logParentError(*deps_.analytics, "connected_students", answer.error());
    emit(state().copyWith({.isRemovingStudent = false, .removeErrorMessage = answer.error().message()}));
    co_return false;
  }
  emit(state().copyWith({.isRemovingStudent = false}));
  deps_.analytics->logAppEvent("parent_remove_student_success");
  // The reload comes before the publish so that listeners receive the list without the removed
  // student. From here on the result is true even if the reload fails, because the removal itself
  // has succeeded.
  co_await fetchStudents();
  if (isClosed()) co_return true;
  // After a failed reload the state still holds the old list, including the removed student, so
  // nothing is published then.
  if (state().status == ConnectedStudentsStatus::loaded && deps_.childDataChanged)
    deps_.childDataChanged->publish(state().students);
  co_return true;
}

// The timer is cancelled by close(), so `this` is alive when it fires.
void ConnectedStudentsCubit::watchForNewStudent(std::string onScreenId) {
  // Restarting drops the old timer and the old baseline, so students linked since an earlier watch
  // are not reported as new.
  newStudentTimer_.cancel();
  seenStudentIds_.reset();
  watchedId_ = onScreenId;
  if (deps_.pushNotifier) deps_.pushNotifier->setOnScreenId(std::move(onScreenId));
  // The timer is set before the first check is launched because checkForNewStudent discards its
  // answer when the timer is inactive. The extra check takes the baseline at once instead of one
  // period later.
  newStudentTimer_ = Timer::periodic(kNewStudentPeriod, [this] { launch("connected students: new student", checkForNewStudent()); });
  launch("connected students: new student", checkForNewStudent());
}

Task<void> ConnectedStudentsCubit::checkForNewStudent() {
  const NoParams none;
  auto request = deps_.getAllChildren->call(none);
  const Result<ParentChildrenData> answer = co_await std::move(request);
  // A late answer after the watch stopped must not report the student a second time.
  if (!newStudentTimer_.isActive() || !answer) co_return;
  std::set<std::string> ids;
  for (const Children& child : answer->data) ids.insert(child.childId);
  // Each good answer becomes the baseline for the next one. With {a, b} stored and {a, b, c}
  // arriving, c is new. An empty first answer is still a baseline, unlike the unset optional, so
  // the next student counts as new. If two ids appear together, the first in list order is
  // reported.
  std::optional<std::set<std::string>> previous = std::exchange(seenStudentIds_, ids);
  if (!previous) co_return;
  const auto added = std::ranges::find_if(answer->data, [&](const Children& c) { return !previous->contains(c.childId); });
  if (added == answer->data.end()) co_return;
  // Stopping first makes a check still in flight fail the timer test above, so one student is
  // reported once.
  stopWatchingForNewStudent();
  emit(state().copyWith({.students = answer->data, .linkedStudent = std::optional<Children>(*added)}));
  if (deps_.childDataChanged) deps_.childDataChanged->publish(answer->data);
}

void ConnectedStudentsCubit::stopWatchingForNewStudent() {
  newStudentTimer_.cancel();
  releaseOnScreenId();
}

void ConnectedStudentsCubit::releaseOnScreenId() {
  if (!deps_.pushNotifier) return;
  const std::optional<std::string>& onScreen = deps_.pushNotifier->onScreenId();
  if (!onScreen) return;
  // The on-screen id lives in the shared notifier and may have been set by someone else. It is
  // cleared only if it names the join code, the watched id or a listed invitation.
  bool ours = (state().joinCode && state().joinCode->id == *onScreen) || (!watchedId_.empty() && watchedId_ == *onScreen);
  for (const ParentInvitation& invitation : state().invitations) ours = ours || invitation.id == *onScreen;
  if (ours) deps_.pushNotifier->setOnScreenId(std::nullopt);
}

void ConnectedStudentsCubit::onInviteFlowStarted() {
  inviteFlowOpen_ = true;
  deps_.analytics->logAppEvent("parent_invite_flow_started");
}

void ConnectedStudentsCubit::onInviteScreenPopped() {
  // The exchange closes the flow as it tests it, so a second pop, or a pop without a start, logs
  // nothing.
  if (!std::exchange(inviteFlowOpen_, false)) return;
  deps_.analytics->logAppEvent("parent_invite_abandoned");
}

void ConnectedStudentsCubit::onPush() {
  const std::optional<boost::json::object>& message = deps_.pushNotifier->value();
  if (!message) return;
  // A push about what is on screen only hastens the checks whose timers run. Any other push
  // reloads the invitations, and only for the two types named below.
  if (deps_.pushNotifier->isOnScreen(*message)) {
    if (statusTimer_.isActive()) checkJoinCode();
    if (newStudentTimer_.isActive()) launch("connected students: new student", checkForNewStudent());
    return;
  }
  const auto* type = message->if_contains("type");
  if (type && type->is_string() && (*type == "PARENT_CONNECT_DECLINED" || *type == "PARENT_CONNECT_ACCEPTED"))
    loadInvitations();
}

void ConnectedStudentsCubit::close() {
  // The destructor calls close() as well, so a second call must do nothing.
  if (isClosed()) return;
  refreshTimer_.cancel();
  newStudentTimer_.cancel();
  statusTimer_.cancel();
  // Must run while the state can still be read, since the join code and invitations in it decide
  // whether the on-screen id is released.
  releaseOnScreenId();
  if (deps_.childDataChanged && childDataListener_) deps_.childDataChanged->removeListener(childDataListener_);
  if (deps_.pushNotifier && pushListener_) deps_.pushNotifier->removeListener(pushListener_);
  Cubit::close();
}

}  // namespace plannora
