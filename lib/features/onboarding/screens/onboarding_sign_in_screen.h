#pragma once
// OnboardingSignInScreen ("/onboarding-sign-in-screen"): where a returning user signs in, and
// where sign-out, account deletion and "Login now" lead. The onboarding page with a role badge
// from the app state's user type (🎓 "Student account", or 👨‍👩‍👧 "Parent account"),
// "Welcome back!", the e-mail and password fields, "Forgot Password?", "Continue", the Apple and
// Google sign-in under "or continue with", "Don't have an account?" with "Sign up", and a
// role-switch card: for a student "ARE YOU A PARENT?" / "Create a parent account" (to
// "/parent-portal-landing-screen"); for a parent "ARE YOU A STUDENT?" / "Switch to student
// login" (the app state's user type becomes student).
//
// Reactions of the e-mail sign-in (LoginScreenCubit): success -> "user_log_in" (email) and
// "signed_in", the app's theme, then "/home-screen" while still shown; parent success -> the
// same events, "/parent-portal-today-screen"; failed -> a toast with the message; e-mail not
// verified -> "/register-verify-otp-screen" with the e-mail. "Sign up" opens
// "/parent-signup-account-screen" for a parent and "/onboarding-grades-intro-screen" for a
// student.
//
// Lifetime: its state owns the theme wait, cancelled when the screen goes.
// Threading: UI loop only.
#include <memory>

#include "platform/core/stream.h"
#include "platform/ui/state.h"

namespace plannora {

class LoginScreenCubit;
class OnboardingSignInScreenState;

struct OnboardingSignInScreen {
  ui::Key key;
  using State = OnboardingSignInScreenState;
};

class OnboardingSignInScreenState : public ui::State<OnboardingSignInScreen> {
 public:
  void initState() override;
  void dispose() override;
  ui::Widget build(ui::BuildContext& context) override;

 private:
  void landStudent();
  // Its own sign-in state holder: the login page (which may be pushed over this one) has the
  // registered one, and two forms on screen cannot share one form key.
  std::shared_ptr<LoginScreenCubit> cubit_;
  StreamSubscription appSubscription_;
};

}  // namespace plannora
