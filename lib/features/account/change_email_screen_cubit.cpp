/*
 * Drives the e-mail change in two stages: a request with the new address and password, then a
 * check of the code. Each public method emits a state first and then launches a task that sends
 * the request and emits the outcome. A successful submit leaves its parameters in lastRequest_,
 * and resendCode depends on them. The two use cases must be provided, while refreshProfile may be
 * null.
 */
#include "lib/features/account/change_email_screen_cubit.h"

namespace plannora {

void ChangeEmailScreenCubit::onSubmit() {
  ui::FormState* form = formKey.currentState();
  // There is no form state while the form isn't mounted; a submit then does nothing, the same as
  // with invalid entries.
  if (!form || !form->validate()) return;
  emit({.errorMessage = "", .changeEmailScreenStateEnum = ChangeEmailScreenStateEnum::inProgress});
  launch("change e-mail", submit({.email = newEmailController.text(), .password = passwordController.text()}));
}

// The tasks are launched by the cubit, which cancels them on close: `this` is alive whenever
// they resume.
Task<void> ChangeEmailScreenCubit::submit(ChangeEmailRequestParams params) {
  auto request = deps_.changeEmail->call(params);
  const auto answer = co_await std::move(request);
  if (!answer) {
    emit({.errorMessage = answer.error().message(), .changeEmailScreenStateEnum = ChangeEmailScreenStateEnum::failed});
    co_return;
  }
  // Stored only after a success and before that success is emitted, so a listener that reacts to
  // the state can already ask for a resend. A failed submit leaves the earlier value as it was.
  lastRequest_ = params;
  existingEmailController.clear();
  emit({.errorMessage = "", .changeEmailScreenStateEnum = ChangeEmailScreenStateEnum::success});
}

void ChangeEmailScreenCubit::resendCode() {
  // Until a submit has succeeded there is nothing to send again, so the call is ignored.
  if (!lastRequest_) return;
  emit({.errorMessage = "", .changeEmailScreenStateEnum = ChangeEmailScreenStateEnum::none});  // so a second answer is heard too
  launch("change e-mail: send the code again", resend(*lastRequest_));
}

Task<void> ChangeEmailScreenCubit::resend(ChangeEmailRequestParams params) {
  auto request = deps_.changeEmail->call(params);
  const auto answer = co_await std::move(request);
  if (!answer) {
    emit({.errorMessage = answer.error().message(), .changeEmailScreenStateEnum = ChangeEmailScreenStateEnum::resendFailed});
    co_return;
  }
  emit({.errorMessage = "", .changeEmailScreenStateEnum = ChangeEmailScreenStateEnum::codeResent});
}

void ChangeEmailScreenCubit::verifyEmail(std::string otp) {
  emit({.errorMessage = "", .changeEmailScreenStateEnum = ChangeEmailScreenStateEnum::verifyOTPInProgress});
  // The address is copied from the field when the code is entered, not taken from lastRequest_.
  launch("change e-mail: verify", verify({.otp = std::move(otp), .email = newEmailController.text()}));
}

Task<void> ChangeEmailScreenCubit::verify(VerifyEmailParams params) {
  auto request = deps_.verifyOtp->call(params);
  const auto answer = co_await std::move(request);
  if (!answer) {
    emit({.errorMessage = answer.error().message(), .changeEmailScreenStateEnum = ChangeEmailScreenStateEnum::verifyOTPFailed});
    co_return;
  }
  if (deps_.refreshProfile) {
    // The value may still be true from an earlier change. Going through false first makes the
    // second call a real change from false to true.
    deps_.refreshProfile->setValue(false);
    deps_.refreshProfile->setValue(true);
  }
  emit({.errorMessage = "", .changeEmailScreenStateEnum = ChangeEmailScreenStateEnum::verifyOTPSuccess});
}

}  // namespace plannora
