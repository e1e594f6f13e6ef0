#pragma once
// VerifyChildOTPScreen: "Enter the 4-digit code" mailed to the student being linked.
//
// "Verify & continue" needs exactly 4 digits and no verification running; success closes the
// screen with true, a failure is a toast and the screen stays. The resend link counts down 60 s
// ("Resend in 0:59"); "Resend code" asks the service for a new code and restarts the countdown
// only once the service has sent it (a refused resend leaves "Resend code" offered, with the
// failure as a toast). "Skip for now" and "Change it" close the screen with false.
//
// Lifecycle: the countdown stops with the screen. Threading: UI loop only.
#include <memory>

#include "lib/features/parent/connections/linked_account_tab_cubit.h"
#include "platform/core/timer.h"
#include "platform/ui/state.h"
#include "platform/ui/text_editing_controller.h"

namespace plannora {

class VerifyChildOTPScreenState;

struct VerifyChildOTPScreen {
  ui::Key key;
  VerifyChildOtpRouteArgs args;
  std::shared_ptr<LinkedAccountTabCubit> cubit;  // none: the registered one
  using State = VerifyChildOTPScreenState;
};

class VerifyChildOTPScreenState : public ui::State<VerifyChildOTPScreen> {
 public:
  static constexpr int kResendSeconds = 60;

  void initState() override;
  void dispose() override;
  ui::Widget build(ui::BuildContext& context) override;

 private:
  void startCountdown();
  Task<void> resend();

  std::shared_ptr<LinkedAccountTabCubit> cubit_;
  ui::TextEditingController code_;
  Timer countdown_;
  int remaining_ = 0;
  bool resending_ = false;
  bool ownsCubit_ = false;
};

}  // namespace plannora
