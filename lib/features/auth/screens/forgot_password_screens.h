#pragma once
// The password reset, four screens:
//   ForgotPasswordSendResetLinkScreen ("/forgot-screen"): the e-mail and "Send code"; sent ->
//     "Verification code sent." and the code screen with the e-mail; failed -> "error_log" and
//     the message. "Back to sign in" and "Remembered it? " return to the sign-in.
//   VerifyOtpForForgetPassword ("/forgot-verify-otp-screen", argument: the e-mail): the 4-cell
//     code, "Verify code" (enabled at 4 digits), "Resend in m:ss" then "Resend code"; a right
//     code opens the new-password screen with the e-mail and the code.
//   ForgotPasswordResetScreen ("/forgot-password-reset-screen", argument: the e-mail and code):
//     the new password with its strength card, the confirmation and "Update password"; success
//     replaces it by the done screen.
//   ResetPasswordSuccessScreen ("/password-reset-success-screen"): "Continue to app".
//
// Lifetime: the code screen's state owns the resend wait; the new-password screen's follows its
// field to redraw the strength card. Threading: UI loop only.
#include <optional>
#include <string>

#include "lib/features/auth/resend_cooldown.h"
#include "platform/core/listenable.h"
#include "platform/ui/state.h"
#include "platform/ui/text_editing_controller.h"

namespace plannora {

struct ForgotPasswordSendResetLinkScreen {
  ui::Key key;
  ui::Widget build(ui::BuildContext& context) const;
};

class VerifyOtpForForgetPasswordState;

struct VerifyOtpForForgetPassword {
  ui::Key key;
  std::string email;
  using State = VerifyOtpForForgetPasswordState;
};

class VerifyOtpForForgetPasswordState : public ui::State<VerifyOtpForForgetPassword> {
 public:
  void initState() override;
  void dispose() override;
  ui::Widget build(ui::BuildContext& context) override;

 private:
  ResendCooldown cooldown_{[this] { if (mounted()) setState(); }};
  ui::TextEditingController code_;
};

class ForgotPasswordResetScreenState;

struct ForgotPasswordResetScreen {
  ui::Key key;
  std::string email;
  std::string otp;
  using State = ForgotPasswordResetScreenState;
};

class ForgotPasswordResetScreenState : public ui::State<ForgotPasswordResetScreen> {
 public:
  void initState() override;
  void dispose() override;
  ui::Widget build(ui::BuildContext& context) override;

 private:
  std::optional<ListenerId> listener_;
};

struct ResetPasswordSuccessScreen {
  ui::Key key;
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
