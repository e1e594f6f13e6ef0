/*
 * Runs the mailed-code way of linking a student and keeps the list of linked children. Public
 * calls either launch a private coroutine or are awaited by a screen; the coroutines emit an
 * in-progress state, await a use case and then emit success or failure. The child list travels
 * inside the state, so in-progress and error states copy it forward to keep it on screen. A
 * confirmed code is also published to the shared notifier, whose listener here fetches the list
 * again, so the service's answer replaces the locally built one.
 */
#include "lib/features/parent/connections/linked_account_tab_cubit.h"

#include <algorithm>
#include <cctype>

#include "lib/features/parent/connections/parent_connect_errors.h"
#include "lib/managers/analytics_service.h"

namespace plannora {

namespace {

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char holding a non-ASCII byte can be.
std::string lowerCase(std::string text) {
  std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

bool contains(const std::string& text, const char* word) { return text.find(word) != std::string::npos; }

}  // namespace

// The failure's kind decides first and the message text is searched only when no kind matched. The
// order of the text checks matters: "Verification EXPIRED" contains both "expire" and "verif" and
// must come out as "expired". The words are stems, so "expire" also matches "expired" and "verif"
// matches "verify" and "verification".
std::string inviteErrorType(const Failure& failure) {
  if (failure.kind() == FailureKind::dioNotFound) return "email_not_found";
  if (failure.kind() == FailureKind::network) return "network";
  if (failure.kind() == FailureKind::timeOut) return "timeout";
  const std::string message = lowerCase(failure.message());
  if (contains(message, "not found") || contains(message, "no account")) return "email_not_found";
  if (contains(message, "expire")) return "expired";
  if (contains(message, "verif")) return "unverified";
  if (contains(message, "internet") || contains(message, "connection")) return "network";
  return "unknown";
}

LinkedAccountTabCubit::LinkedAccountTabCubit(Deps deps) : Cubit(LinkedAccountTabState{}), deps_(std::move(deps)) {}

// The listener is removed by close(), so `this` is alive whenever it runs.
std::shared_ptr<LinkedAccountTabCubit> LinkedAccountTabCubit::create(Deps deps) {
  auto cubit = std::make_shared<LinkedAccountTabCubit>(std::move(deps));
  LinkedAccountTabCubit* self = cubit.get();
  // The notifier is optional; without it the list is fetched only on request. Creating the cubit
  // fetches nothing by itself.
  if (self->deps_.childDataChanged)
    self->childDataListener_ = self->deps_.childDataChanged->addListener([self] { self->getAllChildren(); });
  return cubit;
}

// Copies the current state, so the children stay visible while a request runs or after it fails.
// An empty message keeps the previous one, so errorMessage can be left over from an earlier
// failure; read it only together with an error stateEnum.
void LinkedAccountTabCubit::emitWith(LinkAccountTabStateEnum stateEnum, std::string errorMessage) {
  LinkedAccountTabState next = state();
  next.stateEnum = stateEnum;
  if (!errorMessage.empty()) next.errorMessage = std::move(errorMessage);
  emit(std::move(next));
}

void LinkedAccountTabCubit::getAllChildren() { launch("linked accounts: list", fetchChildren()); }

// Awaited by the caller instead of launched, so `self` has to keep the cubit alive until the fetch
// ends.
Task<void> LinkedAccountTabCubit::refreshChildren() {
  auto self = shared_from_this();
  co_await fetchChildren();
}

Task<void> LinkedAccountTabCubit::fetchChildren() {
  emitWith(LinkAccountTabStateEnum::fetching);
  const NoParams none;
  auto request = deps_.getAllChildren->call(none);
  const Result<ParentChildrenData> answer = co_await std::move(request);
  // The cubit may have been closed during the await while a caller still held it; nothing may be
  // emitted after that.
  if (isClosed()) co_return;
  if (!answer) {
    logParentError(*deps_.analytics, "linked_account_tab", answer.error());
    emitWith(LinkAccountTabStateEnum::fetchingError, answer.error().message());
    co_return;
  }
  // Built afresh instead of through emitWith because the children are replaced as a whole. The old
  // error message is carried over by hand, as emitWith would do.
  emit(LinkedAccountTabState{.children = answer->data, .errorMessage = state().errorMessage, .stateEnum = LinkAccountTabStateEnum::fetchingSuccess});
}

// The caller holds the cubit (a screen awaiting the answer); `self` keeps it alive.
Task<bool> LinkedAccountTabCubit::inviteChild(std::string email, std::string name) {
  auto self = shared_from_this();
  emitWith(LinkAccountTabStateEnum::linkingInProgress);
  const InviteChildParams params{.email = lowerCase(email), .name = name};
  auto request = deps_.inviteChild->call(params);
  const Result<InviteChildResponseModel> answer = co_await std::move(request);
  if (isClosed()) co_return false;
  if (!answer) {
    const Failure& failure = answer.error();
    const std::optional<int> status = httpStatusOf(failure);
    // Logs its own event instead of calling logParentError because it also carries the classified
    // error_type. A kind with no HTTP status is reported as "unknown".
    deps_.analytics->logAppEvent("parent_invite_error", {{"error_type", inviteErrorType(failure)},
                                                         {"error_message", failure.message()},
                                                         {"http_status", status ? std::to_string(*status) : "unknown"},
                                                         {"feature_name", "linked_account_tab"}});
    emitWith(LinkAccountTabStateEnum::linkingError, failure.message());
    co_return false;
  }
  emitWith(LinkAccountTabStateEnum::linkingSuccess);
  co_return true;
}

void LinkedAccountTabCubit::verifyOtp(std::string code, std::string email, std::string name) {
  launch("linked accounts: verify", verify({.email = lowerCase(email), .name = std::move(name), .otp = std::move(code)}));
}

Task<void> LinkedAccountTabCubit::verify(VerifyChildOTPParams params) {
  emitWith(LinkAccountTabStateEnum::verifyOtpInProgress);
  auto request = deps_.verifyChildOtp->call(params);
  const Result<VerifyChildOTPResponse> answer = co_await std::move(request);
  if (!answer) {
    logParentError(*deps_.analytics, "linked_account_tab", answer.error());
    emitWith(LinkAccountTabStateEnum::verifyOtpFailed, answer.error().message());
    co_return;
  }
  const Children added = answer->data;
  // Copied before the emit below, which replaces the state. The published list is built from this
  // copy; taken from the state afterwards, it would hold the new student twice.
  const std::vector<Children> current = state().children;
  std::vector<Children> shown{added};
  shown.insert(shown.end(), current.begin(), current.end());
  // Emitted before publishing, because the notifier's listener starts a fetch whose states would
  // otherwise come ahead of this success. With Ana linked and Ben confirmed, this state shows Ben,
  // Ana while the notifier receives Ana, Ben.
  emit(LinkedAccountTabState{.children = std::move(shown), .errorMessage = state().errorMessage, .stateEnum = LinkAccountTabStateEnum::verifyOtpSuccess});
  // Every listener (this cubit too) fetches the list again; the service's list then replaces
  // the one shown above.
  std::vector<Children> published = current;
  published.push_back(added);
  if (deps_.childDataChanged) deps_.childDataChanged->publish(std::move(published));
  deps_.analytics->logAppEvent("student_invite_accepted");
  deps_.analytics->logAppEvent("parent_student_connected");
}

void LinkedAccountTabCubit::removeChild(std::string studentId) {
  launch("linked accounts: remove", remove(std::move(studentId)));
}

Task<void> LinkedAccountTabCubit::remove(std::string studentId) {
  emitWith(LinkAccountTabStateEnum::deletionInProgress);
  auto request = deps_.removeChild->call(studentId);
  const Result<bool> answer = co_await std::move(request);
  if (!answer) {
    logParentError(*deps_.analytics, "linked_account_tab", answer.error());
    emitWith(LinkAccountTabStateEnum::deletionError, answer.error().message());
    co_return;
  }
  // The refetch is awaited so that deletionSuccess is emitted last, with the fetched list already
  // in the state. Screens therefore see the fetching states between deletionInProgress and
  // deletionSuccess.
  co_await fetchChildren();
  emitWith(LinkAccountTabStateEnum::deletionSuccess);
  deps_.analytics->logAppEvent("fc_child_removed");
}

void LinkedAccountTabCubit::onInviteEntryViewed(InviteEntrySource source) {
  deps_.analytics->logAppEvent("invite_entry_view", {{"source", std::string(wireString(source))}});
}
void LinkedAccountTabCubit::onInviteEntryChoice(const std::string& choice) {
  deps_.analytics->logAppEvent("invite_entry_choice", {{"choice", choice}});
}
void LinkedAccountTabCubit::onLinkFormOpened() { deps_.analytics->logAppEvent("fc_link_form_opened"); }
void LinkedAccountTabCubit::onOtpScreenOpened() { deps_.analytics->logAppEvent("student_invite_otp_viewed"); }
void LinkedAccountTabCubit::onViewCalendarTapped() { deps_.analytics->logAppEvent("fc_view_calendar_tapped"); }
void LinkedAccountTabCubit::onInviteResent() { deps_.analytics->logAppEvent("fc_invite_resent"); }

void LinkedAccountTabCubit::close() {
  // The destructor calls close() as well, so a second call must do nothing.
  if (isClosed()) return;
  // An id of 0 means no listener was added. Removal is essential because the listener holds a raw
  // pointer to this cubit and the notifier may outlive it.
  if (deps_.childDataChanged && childDataListener_) deps_.childDataChanged->removeListener(childDataListener_);
  Cubit::close();
}

}  // namespace plannora
