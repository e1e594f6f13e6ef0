#pragma once
// ParentConnectInviteScreen ("/parent-connect-invite-screen", extra: ParentConnectInviteParams):
// the invitation a join code, an invitation link or a listed invitation names. It makes its
// own ParentConnectInviteCubit from the route's scope, loads the params once, and reacts to
// each outcome once: accepted shows "Connected to {}" at the top for 4 seconds and closes;
// declined closes; already connected shows the service's message and replaces the screen with
// the family-connect screen. The "Accept" button follows the connectivity flag as it changes.
//
// Lifetime: the state closes its cubit and stops following the connectivity flag in
// dispose(). Threading: UI loop only.
#include <memory>
#include <optional>

#include "lib/features/family_connect/parent_connect_invite_cubit.h"
#include "platform/core/listenable.h"
#include "platform/core/value_notifier.h"
#include "platform/ui/state.h"

namespace plannora {

class ParentConnectInviteScreenState;

struct ParentConnectInviteScreen {
  ui::Key key;
  ParentConnectInviteParams params;
  using State = ParentConnectInviteScreenState;
};

class ParentConnectInviteScreenState : public ui::State<ParentConnectInviteScreen> {
 public:
  void initState() override;
  void dispose() override;
  ui::Widget build(ui::BuildContext& context) override;

 private:
  void onState(ui::BuildContext& context, const ParentConnectInviteState& state);
  Task<void> confirmDecline(std::string name);

  std::shared_ptr<ParentConnectInviteCubit> cubit_;
  std::shared_ptr<ValueNotifier<bool>> online_;
  std::optional<ListenerId> onlineListener_;
};

}  // namespace plannora
