#include "lib/features/family_connect/parent_connect_invite_cubit.h"

namespace plannora {

ParentConnectInviteState ParentConnectInviteState::copyWith(ParentConnectInviteStateEnum next, Changes c) const {
  ParentConnectInviteState out = *this;
  out.status = next;
  if (c.invite) out.invite = std::move(*c.invite);
  if (c.errorCode) out.errorCode = *c.errorCode;
  if (c.message) out.message = std::move(*c.message);
  return out;
}

bool ParentConnectInviteState::isGone() const {
  switch (errorCode) {
    case ParentConnectErrorCode::codeExpired:
    case ParentConnectErrorCode::codeAlreadyUsed:
    case ParentConnectErrorCode::codeInvalid:
    case ParentConnectErrorCode::invitationExpired:
    case ParentConnectErrorCode::invitationAlreadyHandled:
    case ParentConnectErrorCode::invitationNotFound:
      return true;
    default:
      return false;
  }
}

void ParentConnectInviteCubit::load(ParentConnectInviteParams params) {
  if (isClosed()) return;
  params_ = params;
  emit(state().copyWith(Status::loading));
  launch("parent invite: resolve", resolve(std::move(params)));
}

// Launched by the cubit, which cancels it on close: `this` is alive whenever it resumes.
Task<void> ParentConnectInviteCubit::resolve(ParentConnectInviteParams params) {
  if (!deps_.resolve) {
    emitFailure(ServerFailure(kSomethingWentWrong), Status::alreadyConnected);
    co_return;
  }
  auto request = deps_.resolve->call(params);
  const Result<ParentConnectInvite> invite = co_await std::move(request);
  if (!invite) {
    emitFailure(invite.error(), Status::alreadyConnected);
    co_return;
  }
  emit(state().copyWith(Status::ready, {.invite = *invite}));
}

void ParentConnectInviteCubit::accept() {
  if (isClosed() || state().status == Status::responding) return;
  emit(state().copyWith(Status::responding));
  launch("parent invite: accept", respond(deps_.accept, params_, Status::accepted, Status::accepted));
}

void ParentConnectInviteCubit::decline() {
  if (isClosed() || state().status == Status::responding) return;
  emit(state().copyWith(Status::responding));
  // A decline that finds the parent connected did not connect them: saying "Connected to ..."
  // would tell the student their decline had accepted.
  launch("parent invite: decline", respond(deps_.decline, params_, Status::declined, Status::alreadyConnected));
}

Task<void> ParentConnectInviteCubit::respond(std::shared_ptr<RespondInviteUseCase> useCase, ParentConnectInviteParams params,
                                             Status success, Status alreadyConnected) {
  if (!useCase) {
    emitFailure(ServerFailure(kSomethingWentWrong), alreadyConnected);
    co_return;
  }
  auto request = useCase->call(params);
  const Result<bool> answer = co_await std::move(request);
  if (!answer) {
    emitFailure(answer.error(), alreadyConnected);
    co_return;
  }
  emit(state().copyWith(success));
}

void ParentConnectInviteCubit::emitFailure(const Failure& failure, Status alreadyConnected) {
  const ParentConnectErrorCode code = failure.kind() == FailureKind::parentConnect ? failure.code() : ParentConnectErrorCode::unknown;
  const Status status = code == ParentConnectErrorCode::alreadyConnected ? alreadyConnected : Status::error;
  emit(state().copyWith(status, {.errorCode = code, .message = failure.message()}));
}

}  // namespace plannora
