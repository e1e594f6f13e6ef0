#pragma once
// VerifyOtpGeneralScreen: the body of the e-mail code screens. "Verify Email", the product name,
// "A verification code has been sent to" and the e-mail, a 4-cell code field, "Continue" (an
// empty code shows "OTP is required", otherwise onVerify runs with the code), and the resend
// line: "Didn’t get code?" with the wait "(0:30)" counting down, then the link "Send Again",
// which runs onResend and waits again. Below: the Apple and Google sign-in and "Already have an
// account?" with "Sign In".
//
// Lifecycle: the wait starts when the screen opens; dispose stops it.
// Threading: UI loop only.
#include <functional>
#include <string>

#include "lib/features/auth/resend_cooldown.h"
#include "platform/ui/state.h"
#include "platform/ui/text_editing_controller.h"

namespace plannora {

class VerifyOtpGeneralScreenState;

struct VerifyOtpGeneralScreen {
  ui::Key key;
  std::string email;
  std::function<void(const std::string& code)> onVerify;
  std::function<void()> onResend;
  bool verifying = false;
  using State = VerifyOtpGeneralScreenState;
};

class VerifyOtpGeneralScreenState : public ui::State<VerifyOtpGeneralScreen> {
 public:
  void initState() override;
  void dispose() override;
  ui::Widget build(ui::BuildContext& context) override;

 private:
  ResendCooldown cooldown_{[this] { if (mounted()) setState(); }};
  ui::TextEditingController code_;
};

}  // namespace plannora
