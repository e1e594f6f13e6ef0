#pragma once
// ParentSignupVerifyEmailScreen ("/parent-signup-verify-email-screen", extra: the e-mail; step 2
// of 8, "VERIFY EMAIL"): "Enter the 4-digit code" with the address emphasised, a 4-cell code
// input masking digits as "•", "Verify & continue" (enabled while the code has exactly 4 digits
// and no request runs; a spinner while one runs), the resend link and "Change it" (back to the
// account step).
//
// Resend: on entry and after each resend a 60 s wait counts down ("Resend in 1:00"); after the
// 0:01 mark the link reads "Resend code" and resends the code, then the wait starts again.
//
// Reactions (VerifyEmailCubit of the route's scope): verified, verified as parent, or found
// verified by a resend -> the why-families step replaces this one; failed or a failed resend ->
// a toast with the message; resent -> "Code resent".
//
// Lifecycle: the wait's timer stops in dispose(). Threading: UI loop only.
#include <string>

#include "lib/features/auth/resend_cooldown.h"
#include "platform/ui/state.h"
#include "platform/ui/text_editing_controller.h"

namespace plannora {

class ParentSignupVerifyEmailScreenState;

struct ParentSignupVerifyEmailScreen {
  ui::Key key;
  std::string email;
  using State = ParentSignupVerifyEmailScreenState;
};

class ParentSignupVerifyEmailScreenState : public ui::State<ParentSignupVerifyEmailScreen> {
 public:
  static constexpr int kResendSeconds = 60;

  void initState() override;
  void dispose() override;
  ui::Widget build(ui::BuildContext& context) override;

 private:
  ResendCooldown cooldown_{[this] {
                             if (mounted()) setState();
                           },
                           kResendSeconds};
  ui::TextEditingController code_;
  ListenerId codeListener_ = 0;
};

}  // namespace plannora
