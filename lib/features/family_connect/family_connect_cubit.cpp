#include "lib/features/family_connect/family_connect_cubit.h"

#include "platform/core/log.h"

namespace plannora {

FamilyConnectState FamilyConnectState::copyWith(FamilyConnectStateEnum next, Changes c) const {
  FamilyConnectState out = *this;
  out.status = next;
  if (c.invites) out.invites = std::move(*c.invites);
  if (c.parents) out.parents = std::move(*c.parents);
  return out;
}

void FamilyConnectCubit::load() {
  if (isClosed()) return;
  launch("family connect: load", reload());
}

// Every task here is launched by the cubit (or awaited inside one it launched, or by a screen
// that holds the cubit), and the cubit's close cancels its own: `this` is alive on resume.
Task<void> FamilyConnectCubit::reload() {
  emit(state().copyWith(FamilyConnectStateEnum::loading));
  if (!deps_.incoming || !deps_.parents) {
    emit(state().copyWith(FamilyConnectStateEnum::error));
    co_return;
  }
  const NoParams none;
  auto incomingRequest = deps_.incoming->call(none);
  const Result<ParentConnectInvites> invites = co_await std::move(incomingRequest);
  if (isClosed()) co_return;
  auto parentsRequest = deps_.parents->call(none);
  const Result<ParentConnectInvites> parents = co_await std::move(parentsRequest);
  if (isClosed()) co_return;
  if (!invites || !parents) {
    emit(state().copyWith(FamilyConnectStateEnum::error));
    co_return;
  }
  emit(state().copyWith(FamilyConnectStateEnum::loaded, {.invites = *invites, .parents = *parents}));
}

void FamilyConnectCubit::decline(const ParentConnectInvite& invite) {
  if (isClosed()) return;
  launch("family connect: decline", declineThenReload(ParentConnectInviteParams{.invitationId = invite.invitationId}));
}

Task<void> FamilyConnectCubit::declineThenReload(ParentConnectInviteParams params) {
  emit(state().copyWith(FamilyConnectStateEnum::loading));
  if (deps_.decline) {
    auto request = deps_.decline->call(params);
    const Result<bool> answer = co_await std::move(request);
    if (isClosed()) co_return;
    if (!answer) log::debug("FamilyConnectCubit :: decline failed: {}", answer.error().message());
  }
  co_await reload();
}

Task<std::optional<Failure>> FamilyConnectCubit::removeParent(ParentConnectInvite parent) {
  // The screen's task holds the cubit (shared) while this runs.
  auto self = std::static_pointer_cast<FamilyConnectCubit>(shared_from_this());
  if (isClosed()) co_return std::nullopt;
  emit(state().copyWith(FamilyConnectStateEnum::loading));
  std::optional<Failure> failure;
  if (!deps_.remove) {
    failure = ServerFailure(kSomethingWentWrong);
  } else {
    const std::string parentId = parent.id;
    auto request = deps_.remove->call(parentId);
    const Result<bool> removed = co_await std::move(request);
    if (!removed) failure = removed.error();
  }
  if (isClosed()) co_return std::nullopt;
  co_await reload();
  if (isClosed()) co_return std::nullopt;
  co_return failure;
}

bool FamilyConnectCubit::takeIntro() {
  if (!deps_.preferences || deps_.preferences->isFamilyConnectIntroSeen()) return false;
  deps_.preferences->setFamilyConnectIntroSeen();
  return true;
}

}  // namespace plannora
