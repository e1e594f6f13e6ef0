#pragma once
// EmailVerifiedScreen ("/email-verified-screen", from a verification link): checks the link's
// code and says how it went — "Loading" while it runs, "All set!" with "Get started" (to
// "/home-screen") when verified, "Oops!" with "Go back" (to "/get-started-screen") when not.
// AccountAlreadyExistScreen ("/account-already-exists-screen"): the sign-up found the e-mail
// taken; "Login now" opens the sign-in.
//
// Lifecycle: EmailVerifiedScreen sets the cubit's change-e-mail flag on open and sends the code
// after the first frame. Threading: UI loop only.
#include <string>

#include "platform/ui/state.h"

namespace plannora {

class EmailVerifiedScreenState;

struct EmailVerifiedScreen {
  ui::Key key;
  std::string code;
  bool changeEmailFlow = false;
  using State = EmailVerifiedScreenState;
};

class EmailVerifiedScreenState : public ui::State<EmailVerifiedScreen> {
 public:
  void initState() override;
  ui::Widget build(ui::BuildContext& context) override;
};

struct AccountAlreadyExistScreen {
  ui::Key key;
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
