#pragma once
// SocialSignInSection: the Apple and Google buttons of a sign-in screen, wired to the shared
// GetStartedScreenCubit, with the screen's reactions to it:
//   loggedIn       log "user_log_in" with login_method "SOCIAL", wait for the app's theme
//                  (when resolveTheme), then go to "/home-screen" if still shown
//   parentLoggedIn (when reactToParent) log "user_log_in" when logParent, go to
//                  "/parent-portal-today-screen"
//   failure        a toast with the backend's message
// Each button hides the keyboard and signs in with the user type the app state holds.
// It lives beside its state holder, as the sign-in flow's own part that other features (the
// onboarding's sign-in screen) may show, so that lib/features/common needs nothing of auth.
//
//   SocialSignInSection{.caption = "or sign in with"}
//
// Lifetime: its state owns the theme wait, cancelled when the section goes.
// Threading: UI loop only.
#include <string>

#include "platform/ui/state.h"

namespace plannora {

class SocialSignInSectionState;

struct SocialSignInSection {
  ui::Key key;
  std::string caption;
  bool resolveTheme = true;
  bool reactToParent = true;
  bool logParent = true;
  using State = SocialSignInSectionState;
};

class SocialSignInSectionState : public ui::State<SocialSignInSection> {
 public:
  ui::Widget build(ui::BuildContext& context) override;

 private:
  void goHome();
};

}  // namespace plannora
