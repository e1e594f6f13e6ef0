#pragma once
// RegisterScreen ("/register-screen", title "Sign up"): the sign-up form in two steps — name and
// e-mail, then the password twice — "Continue" (step one: on to step two when it validates;
// step two: onSubmit), the student/parent switch (hidden until the remote setting
// blockParentPortal is known, and while it is true), the Apple and Google sign-in, and "Already
// have an account?" with "Sign In". Back returns from step two to step one, else leaves.
// Reactions: loading -> "signup_form_submit"; success -> "signup_success", the code screen with
// the e-mail, reset; accountAlreadyExist -> "/account-already-exists-screen"; failed ->
// "oauth_signup_failure" and a toast with the message.
//
// Lifecycle: after the first frame it takes the app's user type and reads the remote setting.
// Threading: UI loop only.
#include "platform/ui/state.h"

namespace plannora {

class RegisterScreenViewState;

struct RegisterScreen {
  ui::Key key;
  using State = RegisterScreenViewState;
};

class RegisterScreenViewState : public ui::State<RegisterScreen> {
 public:
  void initState() override;
  ui::Widget build(ui::BuildContext& context) override;

 private:
  int step_ = 1;
  bool showTypeSwitch_ = false;
};

}  // namespace plannora
