// ConnectedStudentsCubit: the join code's life (cache, refresh, status polling).
#include <algorithm>

#include "lib/features/parent/connections/connected_students_cubit.h"
#include "lib/services/shared_preference_service.h"
#include "platform/core/log.h"

namespace plannora {

namespace {

// The stored code, when it reads and is not yet due for its refresh.
std::optional<ParentJoinCode> cachedJoinCode(const ISharedPreferenceService& preferences) {
  const std::optional<std::string> text = preferences.getParentJoinCode();
  if (!text || text->empty()) return std::nullopt;
  try {
    ParentJoinCode code = ParentJoinCode::fromJson(boost::json::parse(*text));
    if (code.timeUntilRefresh(DateTime::now()) > Duration::zero()) return code;
  } catch (const std::exception& error) {
    log::warn("join code: the stored code does not read ({})", error.what());
  }
  return std::nullopt;
}

// Drops the stored code when it is the one with this id (a newer one stays).
void forgetStoredJoinCode(ISharedPreferenceService& preferences, const std::string& codeId) {
  const std::optional<std::string> text = preferences.getParentJoinCode();
  if (!text || text->empty()) return;
  try {
    if (ParentJoinCode::fromJson(boost::json::parse(*text)).id != codeId) return;
  } catch (const std::exception&) {
    // An unreadable stored code is of no use either.
  }
  preferences.setParentJoinCode("");
}

}  // namespace

void ConnectedStudentsCubit::loadJoinCode(bool forceNew) {
  refreshStopped_ = false;
  launch("join code: load", requestJoinCode(forceNew));
}

// Awaited by a screen that holds the cubit; `self` keeps it alive across the request.
Task<void> ConnectedStudentsCubit::loadJoinCodeNow(bool forceNew) {
  auto self = shared_from_this();
  refreshStopped_ = false;
  co_await requestJoinCode(forceNew);
}

Task<void> ConnectedStudentsCubit::requestJoinCode(bool forceNew) {
  refreshTimer_.cancel();
  std::optional<ParentJoinCode> cached;
  if (!forceNew && deps_.preferences) cached = cachedJoinCode(*deps_.preferences);
  emit(state().copyWith({.inviteNetworkError = false,
                         .joinCode = cached ? cached : state().joinCode,
                         .isLoadingJoinCode = true,
                         .parentConnectError = ParentConnectErrorCode::none}));
  const bool force = forceNew;
  auto request = deps_.getJoinCode->call(force);
  const Result<ParentJoinCode> answer = co_await std::move(request);
  if (isClosed()) co_return;
  if (!answer) {
    applyError(answer.error());
    // Each failure in a row doubles the wait before the next try, up to a minute.
    const int doublings = std::min(failedCodeRequests_++, 4);
    scheduleJoinCodeRefresh(std::min<Duration>(kStatusPeriod * (1 << doublings), kMaxRetryDelay), forceNew);
    co_return;
  }
  failedCodeRequests_ = 0;
  const ParentJoinCode& code = *answer;
  if (deps_.preferences) deps_.preferences->setParentJoinCode(boost::json::serialize(code.toJson()));
  const bool isNew = code.id != state().joinCodeStatus.id;
  ConnectedStudentsState::Changes changes{.joinCode = std::optional<ParentJoinCode>(code), .isLoadingJoinCode = false};
  if (isNew) changes.joinCodeStatus = ParentJoinCodeStatus{.id = code.id};
  emit(state().copyWith(changes));
  if (isNew && statusTimer_.isActive()) checkJoinCode();
  // A code already inside its refresh buffer (a buffer as long as the code's life, a slow
  // answer) is replaced one status period later rather than at once, so it cannot loop.
  const Duration untilRefresh = code.timeUntilRefresh(DateTime::now());
  if (untilRefresh > Duration::zero()) {
    scheduleJoinCodeRefresh(untilRefresh, false);
  } else {
    scheduleJoinCodeRefresh(kStatusPeriod, true);
  }
}

// The timer is cancelled by close(), so `this` is alive when it fires.
void ConnectedStudentsCubit::scheduleJoinCodeRefresh(Duration delay, bool forceNew) {
  if (refreshStopped_) return;
  refreshTimer_ = Timer::once(delay, [this, forceNew] { loadJoinCode(forceNew); });
}

void ConnectedStudentsCubit::watchJoinCode() {
  statusTimer_.cancel();
  statusTimer_ = Timer::periodic(kStatusPeriod, [this] { checkJoinCode(); });
  checkJoinCode();
}

void ConnectedStudentsCubit::checkJoinCode() {
  if (!state().joinCode) return;
  std::string id = state().joinCode->id;
  if (deps_.pushNotifier) deps_.pushNotifier->setOnScreenId(id);
  launch("join code: status", requestJoinCodeStatus(std::move(id)));
}

Task<void> ConnectedStudentsCubit::requestJoinCodeStatus(std::string codeId) {
  auto request = deps_.getJoinCodeStatus->call(codeId);
  const Result<ParentJoinCodeStatus> answer = co_await std::move(request);
  // Answers for a code no longer shown, or after the watch stopped, are stale; a failed
  // check waits for the next tick.
  if (!statusTimer_.isActive() || !state().joinCode || state().joinCode->id != codeId || !answer) co_return;
  const ParentJoinCodeStatus& status = *answer;
  switch (status.stage) {
    case ParentJoinCodeStage::connected: {
      stopWatchingJoinCode();
      stopJoinCodeRefresh();
      // A code is used up once a student connects with it: kept as the stored code, the next
      // invitation's screen would show it at once and, checking it, take the same student for a
      // new one.
      if (deps_.preferences) forgetStoredJoinCode(*deps_.preferences, codeId);
      emit(state().copyWith({.joinCodeStatus = status, .linkedStudent = status.connectedChild}));
      co_await fetchStudents();
      if (deps_.childDataChanged) deps_.childDataChanged->publish(state().students);
      break;
    }
    case ParentJoinCodeStage::expired:
    case ParentJoinCodeStage::revoked: loadJoinCode(true); break;
    default: emit(state().copyWith({.joinCodeStatus = status})); break;
  }
}

void ConnectedStudentsCubit::stopJoinCodeRefresh() {
  refreshStopped_ = true;
  refreshTimer_.cancel();
}

void ConnectedStudentsCubit::stopWatchingJoinCode() {
  statusTimer_.cancel();
  releaseOnScreenId();
}

}  // namespace plannora
