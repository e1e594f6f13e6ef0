#pragma once
// VerifyOtpForRegisterUser ("/register-verify-otp-screen", argument: the e-mail): the code
// screen of a new account. Verify runs VerifyEmailCubit.verifyEmail with the code and the
// e-mail, resend runs resendVerificationEmail. Reactions: verified -> "Success" and
// "/home-screen"; parentVerified -> "Success" and "/parent-portal-today-screen"; failed ->
// "Invalid OTP"; a failed resend -> its message.
//
// Threading: UI loop only.
#include <string>

#include "platform/ui/widget.h"

namespace plannora {

struct VerifyOtpForRegisterUser {
  ui::Key key;
  std::string email;
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
