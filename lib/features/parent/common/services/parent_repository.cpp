/*
 * Puts a failure policy between the portal's callers and the data source. Each method starts the
 * data source's call and passes the resulting Task to one of two wrapping coroutines:
 * keepingFailures hands the Result on, asServerFailures rewrites its error. The methods are plain
 * functions that return the wrapper's Task, so the work after the call happens in the wrappers.
 * Both wrappers also carry a copy of the source pointer, so a new operation should go through one
 * of them too.
 */
#include "lib/features/parent/common/services/parent_repository.h"

namespace plannora {

namespace {

using Source = std::shared_ptr<IParentRemoteDataSource>;

// Rule 1: the call's own Result. `source` keeps the data source alive while its call runs, even
// when the scope drops the repository meanwhile.
template <class T>
Task<Result<T>> keepingFailures([[maybe_unused]] Source source, Task<Result<T>> call) {
  // The unused parameter matters: taken by value, it is stored in this coroutine's frame until the
  // call ends. As a reference it would keep nothing alive.
  co_return co_await std::move(call);
}

// Rule 2: every failure becomes ServerFailure with its message.
template <class T>
Task<Result<T>> asServerFailures(Source source, Task<Result<T>> call) {
  // Built on rule 1 so that the source is held in the same way; `kept` owns the inner coroutine
  // while this one waits.
  Task<Result<T>> kept = keepingFailures(std::move(source), std::move(call));
  Result<T> result = co_await std::move(kept);
  // Only the text survives: a not-found failure saying "Child not found" becomes
  // ServerFailure("Child not found"), and any error code or retry-after value is dropped.
  if (!result) co_return std::unexpected(ServerFailure(result.error().message()));
  co_return result;
}

}  // namespace

Task<Result<ParentSchedule>> ParentRepositoryImpl::getParentSchedule(GetParentScheduleParams params) {
  // source_ is copied, not moved, so the repository stays usable and the order in which the two
  // arguments are evaluated does not matter.
  return asServerFailures(source_, source_->getParentSchedule(std::move(params)));
}

Task<Result<ParentChildrenData>> ParentRepositoryImpl::getAllChildren() {
  return asServerFailures(source_, source_->getAllChildren());
}

Task<Result<ParentDashboard>> ParentRepositoryImpl::getDashboard(GetDashboardParams params) {
  return asServerFailures(source_, source_->getDashboard(std::move(params)));
}

Task<Result<UserCalendar>> ParentRepositoryImpl::getCalendar(GetCalendarParams params) {
  return asServerFailures(source_, source_->getCalendar(std::move(params)));
}

Task<Result<ParentFollowUps>> ParentRepositoryImpl::getParentFollowUps(GetFollowUpsParams params) {
  return asServerFailures(source_, source_->getParentFollowUps(std::move(params)));
}

Task<Result<int>> ParentRepositoryImpl::getFollowUpCount() { return asServerFailures(source_, source_->getFollowUpCount()); }

Task<Result<bool>> ParentRepositoryImpl::setFollowUp(SetFollowUpParams params) {
  return asServerFailures(source_, source_->setFollowUp(std::move(params)));
}

Task<Result<bool>> ParentRepositoryImpl::updateParentMetadata(UpdateParentMetadataParams params) {
  return asServerFailures(source_, source_->updateParentMetadata(std::move(params)));
}

Task<Result<ParentJoinCode>> ParentRepositoryImpl::getJoinCode(bool forceNew) {
  return keepingFailures(source_, source_->getJoinCode(forceNew));
}

Task<Result<ParentJoinCodeStatus>> ParentRepositoryImpl::getJoinCodeStatus(std::string joinCodeId) {
  return keepingFailures(source_, source_->getJoinCodeStatus(std::move(joinCodeId)));
}

Task<Result<std::vector<ParentInvitation>>> ParentRepositoryImpl::getInvitations() {
  return keepingFailures(source_, source_->getInvitations());
}

Task<Result<ParentInvitation>> ParentRepositoryImpl::sendInvitation(InviteChildParams params) {
  return keepingFailures(source_, source_->sendInvitation(std::move(params)));
}

Task<Result<ParentInvitation>> ParentRepositoryImpl::resendInvitation(std::string invitationId) {
  // Switching this to asServerFailures would lose the wait time a cool-down answer carries, for
  // instance 42 seconds.
  return keepingFailures(source_, source_->resendInvitation(std::move(invitationId)));
}

Task<Result<bool>> ParentRepositoryImpl::revokeInvitation(std::string invitationId) {
  return keepingFailures(source_, source_->revokeInvitation(std::move(invitationId)));
}

Task<Result<InviteChildResponseModel>> ParentRepositoryImpl::inviteChildren(InviteChildParams params) {
  // Rule 1 although it is not a join-code or invitation call: a 409 stays ResourceAlreadyExists
  // and callers can tell it from other failures.
  return keepingFailures(source_, source_->inviteChildren(std::move(params)));
}

Task<Result<VerifyChildOTPResponse>> ParentRepositoryImpl::verifyChildOTP(VerifyChildOTPParams params) {
  // Unlike inviteChildren, this follows rule 2, so even an answer with a parent-connect error code
  // arrives as a plain ServerFailure.
  return asServerFailures(source_, source_->verifyChildOTP(std::move(params)));
}

Task<Result<bool>> ParentRepositoryImpl::deleteChild(std::string childId) {
  return asServerFailures(source_, source_->deleteChild(std::move(childId)));
}

}  // namespace plannora
