#pragma once
// ParentProfileTab ("/parent-portal-profile-screen", the portal's fourth tab): who is signed in
// (ProfileHeader from ParentHomeCubit's profile), the account card ("Connected students", "Change
// name", and for accounts that sign in by e-mail "Change email" and "Change password"), the help
// card ("Alerts & reminders", "Support", "Privacy policy", "Terms & conditions"), "Log out" and
// "Delete account".
//
// "Log out" logs "user_log_out" and signs out through ProfileScreenCubit; a blocking loader
// covers the tab while it runs. A failure hides it and toasts the message (the parent stays
// signed in); success sets the launcher icon back to "classic" (a refusal is ignored) and opens
// the parent landing page.
//
// Threading: UI loop only.
#include "platform/ui/state.h"

namespace plannora {

class ParentProfileTabState;

struct ParentProfileTab {
  ui::Key key;
  using State = ParentProfileTabState;
};

class ParentProfileTabState : public ui::State<ParentProfileTab> {
 public:
  ui::Widget build(ui::BuildContext& context) override;
};

}  // namespace plannora
