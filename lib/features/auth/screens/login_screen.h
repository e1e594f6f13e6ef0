#pragma once
// LoginScreen ("/login-screen", title "Sign in"): the product name, "Welcome back!", the e-mail
// and password fields, "Forgot Password?" (to "/forgot-screen"), "Continue" (onSubmit), the Apple
// and Google sign-in, and "Don't have an account?" with "Sign up" (to "/register-screen").
// Reactions: success -> "user_log_in" (email), the app's theme, then "/home-screen";
// parentSuccess -> "user_log_in", "/parent-portal-today-screen"; failed -> a toast with the
// message; notVerified -> the code screen with the e-mail.
//
// Lifetime: its state owns the theme wait, cancelled when the screen goes.
// Threading: UI loop only.
#include "platform/ui/state.h"

namespace plannora {

class LoginScreenViewState;

struct LoginScreen {
  ui::Key key;
  using State = LoginScreenViewState;
};

class LoginScreenViewState : public ui::State<LoginScreen> {
 public:
  ui::Widget build(ui::BuildContext& context) override;

 private:
  void landStudent();
};

}  // namespace plannora
