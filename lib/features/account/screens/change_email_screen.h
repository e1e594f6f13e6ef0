#pragma once
// ChangeEmailScreen ("/change-email-screen", argument: the account's e-mail or nothing): the
// existing e-mail (checked against the argument when one was given), the password and the new
// e-mail, "Change Email" and "Cancel". Once the backend mailed a code it opens the code screen.
//
// ChangeEmailVerifyOtpScreen ("/change-email-verify-otp-screen", the same state holder): the
// 4-digit code sent to the new address (in the masked 4-cell code field), "Continue
// Verification", and "Send again", which asks
// for a new code at most every 30 seconds (the wait is shown as "Resend in m:ss", counted on
// the loop's clock from opening and from every resend). A verified code goes back to the home
// screen (the parent's today screen for a parent).
//
// Threading: UI loop only.
#include <optional>
#include <string>

#include "platform/core/timer.h"
#include "platform/ui/state.h"
#include "platform/ui/text_editing_controller.h"

namespace plannora {

struct ChangeEmailScreen {
  ui::Key key;
  std::string currentEmail;  // "" when the route had none
  ui::Widget build(ui::BuildContext& context) const;
};

class ChangeEmailVerifyOtpScreenState;
struct ChangeEmailVerifyOtpScreen {
  ui::Key key;
  static constexpr int kResendSeconds = 30;
  using State = ChangeEmailVerifyOtpScreenState;
};

class ChangeEmailVerifyOtpScreenState : public ui::State<ChangeEmailVerifyOtpScreen> {
 public:
  void initState() override;
  void dispose() override;
  ui::Widget build(ui::BuildContext& context) override;
  int secondsLeft() const { return secondsLeft_; }

 private:
  void startCooldown();
  ui::TextEditingController code_;
  Timer tick_;
  int secondsLeft_ = 0;
};

// "m:ss" of a number of seconds.
std::string cooldownText(int seconds);

}  // namespace plannora
