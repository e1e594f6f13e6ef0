#pragma once
// FamilyConnectCubit: the family-connect screen's lists: the connected parent(s) and the
// invitations waiting for the student.
//
//   load()              loading (lists kept), both lists; either failing gives error with the
//                       lists as they were
//   decline(invite)     declines by the invitation's id, then reloads (the decline's own
//                       outcome shows in the reloaded list)
//   removeParent(p)     removes the connection, reloads, then answers the removal's failure
//   takeIntro()         true exactly once per installation (the flag is set as it answers)
//
// Lifetime: made per screen by ParentConnectDependencies (a factory); work in flight stops
// when it is closed. Threading: UI loop only.
#include <memory>
#include <optional>
#include <vector>

#include "lib/features/family_connect/services/parent_connect_services.h"
#include "lib/services/shared_preference_service.h"
#include "platform/core/cubit.h"

namespace plannora {

enum class FamilyConnectStateEnum { loading, loaded, error };

struct FamilyConnectState {
  FamilyConnectStateEnum status = FamilyConnectStateEnum::loading;
  ParentConnectInvites invites;
  ParentConnectInvites parents;

  struct Changes {
    std::optional<ParentConnectInvites> invites;
    std::optional<ParentConnectInvites> parents;
  };
  FamilyConnectState copyWith(FamilyConnectStateEnum next, Changes changes = {}) const;
  bool operator==(const FamilyConnectState&) const = default;
};

class FamilyConnectCubit final : public Cubit<FamilyConnectState> {
 public:
  struct Deps {
    std::shared_ptr<ParentListUseCase> incoming;
    std::shared_ptr<ParentListUseCase> parents;
    std::shared_ptr<RemoveParentUseCase> remove;
    std::shared_ptr<RespondInviteUseCase> decline;
    std::shared_ptr<ISharedPreferenceService> preferences;
  };
  explicit FamilyConnectCubit(Deps deps) : Cubit(FamilyConnectState{}), deps_(std::move(deps)) {}

  void load();
  void decline(const ParentConnectInvite& invite);
  // Awaited by the screen (in its own task scope); none when it succeeded or the cubit closed.
  Task<std::optional<Failure>> removeParent(ParentConnectInvite parent);
  bool takeIntro();

 private:
  Task<void> reload();
  Task<void> declineThenReload(ParentConnectInviteParams params);

  Deps deps_;
};

}  // namespace plannora
