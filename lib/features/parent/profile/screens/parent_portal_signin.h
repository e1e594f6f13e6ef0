#pragma once
// ParentPortalSignin ("/parent-portal-sign-in-screen"): the older parent sign-in. A close control
// (back), "Let’s get started", a line on what the portal gives, and "Sign up with Apple",
// "Sign up with Google" (social sign-in as a parent) and "Sign up with email" (the e-mail sign-in
// screen).
//
// Terms: the first tap on any of the three buttons opens the "Terms of Use" dialog instead of
// acting. "Ok" marks the terms as seen for this screen and closes it; from then on the buttons
// act directly (the parent taps again). "Cancel" only closes it.
//
// Results (the route's GetStartedScreenCubit, ParentSignInDependencies): a parent -> the portal;
// a student account -> "user_log_in" with method "SOCIAL" and the student home; a failure -> a
// toast with its message.
//
// Lifetime: the terms mark lives as long as the screen. Threading: UI loop only.
#include "platform/ui/state.h"

namespace plannora {

inline constexpr const char* kParentPortalSigninRoute = "/parent-portal-sign-in-screen";

class ParentPortalSigninState;

struct ParentPortalSignin {
  ui::Key key;
  using State = ParentPortalSigninState;
};

class ParentPortalSigninState : public ui::State<ParentPortalSignin> {
 public:
  ui::Widget build(ui::BuildContext& context) override;
  bool termsSeen() const { return termsSeen_; }

 private:
  // Runs `action` when the terms were seen; otherwise shows the terms dialog.
  void afterTerms(const std::function<void()>& action);
  Task<void> showTerms();
  bool termsSeen_ = false;
  bool dialogOpen_ = false;
};

}  // namespace plannora
