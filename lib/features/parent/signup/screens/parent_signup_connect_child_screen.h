#pragma once
// ParentSignupConnectChildScreen ("/parent-signup-connect-child-screen", extra: the
// InviteEntrySource; step 4 of 8): "Is your child with you right now?" with two ways to connect,
// a code on screen ("Yes, they’re here", choice "qr") or a link ("Not right now", choice
// "email"). It doubles as the portal's entry screen for inviting a child.
//
// On open it reports the entry (onInviteEntryViewed with the source). An option reports the
// choice and opens the join-code or e-mail invite screen with the students cubit of the current
// scope and the source; when that screen answers true this one closes with true too. In the
// sign-up flow "I’ll do this later" and the header's "Skip" report "later" and open the
// notifications step; opened from the portal the screen has neither and shows
// "CONNECTED STUDENTS" in place of the step label.
//
// Cubits: the sign-up scope's named ones ("parent-signup-child-link-cubit" and
// "-students-cubit") in the flow, else the portal's unnamed LinkedAccountTabCubit (and the
// invite screens make their own students cubit when none is registered).
// Threading: UI loop only.
#include "lib/model/enums/user_types.h"
#include "platform/ui/state.h"

namespace plannora {

class ParentSignupConnectChildScreenState;

struct ParentSignupConnectChildScreen {
  ui::Key key;
  InviteEntrySource source = InviteEntrySource::onboarding;
  using State = ParentSignupConnectChildScreenState;
};

class ParentSignupConnectChildScreenState : public ui::State<ParentSignupConnectChildScreen> {
 public:
  void initState() override;
  ui::Widget build(ui::BuildContext& context) override;

 private:
  void choose(const std::string& choice);
  Task<void> openInvite(std::string route);
};

}  // namespace plannora
