#pragma once
// FamilyConnectScreen ("/family-connect-screen"): who follows the student: the connected
// parent and the invitations waiting for approval. A parent can be removed (after a
// confirmation), an invitation declined or opened for review; coming back from a review
// reloads the lists. On the first visit ever, the "What is Family Connect?" sheet opens once.
//
// Lifetime: the state makes its own FamilyConnectCubit from the route's scope and closes it in
// dispose(); the sheets and the review wait in the state's task scope. Threading: UI loop only.
#include <memory>

#include "lib/features/family_connect/family_connect_cubit.h"
#include "platform/ui/state.h"

namespace plannora {

class FamilyConnectScreenState;

struct FamilyConnectScreen {
  ui::Key key;
  using State = FamilyConnectScreenState;
};

class FamilyConnectScreenState : public ui::State<FamilyConnectScreen> {
 public:
  void initState() override;
  void dispose() override;
  ui::Widget build(ui::BuildContext& context) override;

 private:
  ui::Widget list(ui::BuildContext& context, const FamilyConnectState& state);
  Task<void> confirmRemoval(ParentConnectInvite parent);
  Task<void> confirmDecline(ParentConnectInvite invite);
  Task<void> review(ParentConnectInvite invite);

  std::shared_ptr<FamilyConnectCubit> cubit_;
};

// The one-time introduction: what Family Connect is, in three points, and "Got it".
struct FamilyConnectIntroSheet {
  ui::Key key;
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
