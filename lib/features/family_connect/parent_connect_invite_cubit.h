#pragma once
// ParentConnectInviteCubit: the invitation screen's state: who is inviting (resolve), then the
// student's answer (accept or decline).
//
//   load(params)   keeps the params, emits loading, resolves: ready with the invite, or a
//                  failure (an already-connected answer gives alreadyConnected)
//   accept()       responding, then accepted; a failure gives error, except ALREADY_CONNECTED,
//                  which means the connection is already there: accepted
//   decline()      responding, then declined; a failure gives error, except ALREADY_CONNECTED:
//                  alreadyConnected (the parent is connected; the decline changed nothing, so
//                  the screen must not say it connected them)
//
// Lifetime: made per screen by ParentConnectDependencies (a factory); work in flight stops
// when it is closed. Threading: UI loop only.
#include <memory>
#include <string>

#include "lib/features/family_connect/services/parent_connect_services.h"
#include "lib/model/enums/user_types.h"
#include "platform/core/cubit.h"

namespace plannora {

enum class ParentConnectInviteStateEnum { loading, ready, responding, accepted, declined, alreadyConnected, error };

struct ParentConnectInviteState {
  ParentConnectInviteStateEnum status = ParentConnectInviteStateEnum::loading;
  ParentConnectInvite invite;
  ParentConnectErrorCode errorCode = ParentConnectErrorCode::none;
  std::string message;

  struct Changes {
    std::optional<ParentConnectInvite> invite;
    std::optional<ParentConnectErrorCode> errorCode;
    std::optional<std::string> message;
  };
  // The status always; the other fields only when given (an earlier failure's code and
  // message stay until a later failure replaces them).
  ParentConnectInviteState copyWith(ParentConnectInviteStateEnum next, Changes changes = {}) const;
  // The code says the invitation itself is over (expired, used, unknown): ask for a new one.
  bool isGone() const;
  bool operator==(const ParentConnectInviteState&) const = default;
};

class ParentConnectInviteCubit final : public Cubit<ParentConnectInviteState> {
 public:
  struct Deps {
    std::shared_ptr<ResolveInviteUseCase> resolve;
    std::shared_ptr<RespondInviteUseCase> accept;
    std::shared_ptr<RespondInviteUseCase> decline;
  };
  explicit ParentConnectInviteCubit(Deps deps) : Cubit(ParentConnectInviteState{}), deps_(std::move(deps)) {}

  void load(ParentConnectInviteParams params);
  void accept();
  void decline();
  const ParentConnectInviteParams& params() const { return params_; }

 private:
  using Status = ParentConnectInviteStateEnum;
  Task<void> resolve(ParentConnectInviteParams params);
  Task<void> respond(std::shared_ptr<RespondInviteUseCase> useCase, ParentConnectInviteParams params, Status success,
                     Status alreadyConnected);
  void emitFailure(const Failure& failure, Status alreadyConnected);

  Deps deps_;
  ParentConnectInviteParams params_;
};

}  // namespace plannora
