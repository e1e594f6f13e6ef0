#pragma once
// ProfileScreen ("/profile-screen"): who is signed in, four activity figures of the coming and
// past week, the family-connect card and the account actions (e-mail and password change,
// launcher icon, sign-out, deletion), with the app version at the end. It follows the
// ProfileScreenCubit of the locator: once signed out it switches the launcher icon back to
// "classic" (an error is ignored) and goes to "/onboarding-sign-in-screen"; a failed load
// shows its message as a toast.
//
// Lifetime: its State starts the profile load, the version and the refresh listener, and
// removes the listener when it goes. Threading: UI loop only.
#include "platform/ui/state.h"

namespace plannora {

class ProfileScreenViewState;
struct ProfileScreen {
  ui::Key key;
  using State = ProfileScreenViewState;
};

class ProfileScreenViewState : public ui::State<ProfileScreen> {
 public:
  void initState() override;
  void dispose() override;
  ui::Widget build(ui::BuildContext& context) override;
};

}  // namespace plannora
