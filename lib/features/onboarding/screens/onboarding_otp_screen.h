#pragma once
// OnboardingOtpScreen ("/onboarding-otp-screen", extra: the e-mail): the last step of saving the
// week. "Enter your code", the address the code went to, the 4-cell code field, "Open email app"
// (the mail app through "mailto:"), "Didn't get it? Resend code" with the wait "(0:30)" counting
// down before it may be used, "Change email address" (back to the form) and "Verify & continue",
// which is enabled once four digits are typed and checks the code with VerifyEmailCubit.
//
// Reactions: verified (also as parent) -> "email_verified", then "/parent-portal-today-screen"
// for a parent, else "/home-screen"; found verified by a resend -> "email_verified" and, as that
// answer signs nobody in, "Your email is already verified. Please sign in." and
// "/onboarding-sign-in-screen"; failed -> a toast with the
// message and "auth_failed" with its reason; code resent -> "Code resent"; a failed resend -> a
// toast with its message.
//
// Lifecycle: the wait starts when the screen opens and after every resend; dispose stops it.
// Threading: UI loop only.
#include <string>

#include "lib/features/auth/resend_cooldown.h"
#include "platform/ui/state.h"
#include "platform/ui/text_editing_controller.h"

namespace plannora {

class OnboardingOtpScreenState;

struct OnboardingOtpScreen {
  ui::Key key;
  std::string email;
  using State = OnboardingOtpScreenState;
};

class OnboardingOtpScreenState : public ui::State<OnboardingOtpScreen> {
 public:
  void initState() override;
  void dispose() override;
  ui::Widget build(ui::BuildContext& context) override;

 private:
  ResendCooldown cooldown_{[this] { if (mounted()) setState(); }};
  ui::TextEditingController code_;
  ListenerId codeListener_ = 0;
};

}  // namespace plannora
