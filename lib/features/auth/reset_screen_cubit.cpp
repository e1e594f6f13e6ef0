/*
 * Runs the resend, the code check and the password change as three tasks of one shape: emit a
 * starting state, launch the request, emit its result. Each emit builds a whole new state, so a
 * field left out would fall back to its default. For that reason the code is passed along every
 * time, either from the current state or from the request's parameters.
 */
#include "lib/features/auth/reset_screen_cubit.h"

#include "platform/core/log.h"

namespace plannora {

void ResetScreenCubit::onSendResetEmail(std::string email) {
  // Leaves the last answer first, so a second failed resend is shown again.
  emit({.errorMessage = "", .otp = state().otp, .resetPasswordStatesEnum = ResetPasswordStatesEnum::none});
  launch("resend reset code", resend({.email = std::move(email)}));
}

void ResetScreenCubit::verifyOtp(std::string otp, std::string email) {
  // The code being checked is not put in the state yet; the earlier one stays until the check
  // succeeds.
  emit({.errorMessage = "", .otp = state().otp, .resetPasswordStatesEnum = ResetPasswordStatesEnum::verifyOtpInProgress});
  launch("verify reset code", verify({.otp = std::move(otp), .email = std::move(email)}));
}

void ResetScreenCubit::onResetPassword(std::string otp, std::string email) {
  ui::FormState* form = formKey.currentState();
  // A form that is not mounted counts as invalid, so nothing is sent.
  const bool valid = form && form->validate();
  log::debug("IS Valid::{}", valid);
  if (!valid) return;
  // The code is copied into the state before the next statement moves it into the parameters; in
  // the other order the state would get a moved-from string.
  emit({.errorMessage = "", .otp = otp, .resetPasswordStatesEnum = ResetPasswordStatesEnum::inProgress});
  launch("reset password", reset({.otp = std::move(otp), .newPassword = newPasswordController.text(), .email = std::move(email)}));
}

// The tasks below are launched by the cubit, which cancels them on close: `this` is alive
// whenever they resume.
Task<void> ResetScreenCubit::resend(ForgotSendResetLinkParams params) {
  auto request = deps_.sendResetLink->call(params);
  const auto answer = co_await std::move(request);
  if (!answer) {
    emit({.errorMessage = answer.error().message(), .otp = state().otp,
          .resetPasswordStatesEnum = ResetPasswordStatesEnum::resendFailed});
    co_return;
  }
  emit({.errorMessage = "", .otp = state().otp, .resetPasswordStatesEnum = ResetPasswordStatesEnum::resendSuccess});
}

Task<void> ResetScreenCubit::verify(VerifyOtpParams params) {
  auto request = deps_.verifyOtp->call(params);
  const auto answer = co_await std::move(request);
  if (!answer) {
    // A refused code is not kept: the state still holds the code it had before.
    emit({.errorMessage = answer.error().message(), .otp = state().otp,
          .resetPasswordStatesEnum = ResetPasswordStatesEnum::verifyOtpFailed});
    co_return;
  }
  emit({.errorMessage = "", .otp = params.otp, .resetPasswordStatesEnum = ResetPasswordStatesEnum::verifyOtpSuccess});
}

Task<void> ResetScreenCubit::reset(ResetPasswordParams params) {
  auto request = deps_.resetPassword->call(params);
  const auto answer = co_await std::move(request);
  if (!answer) {
    // Unlike a failed check, this keeps the code that was sent with the request.
    emit({.errorMessage = answer.error().message(), .otp = params.otp, .resetPasswordStatesEnum = ResetPasswordStatesEnum::failed});
    co_return;
  }
  emit({.errorMessage = "", .otp = params.otp, .resetPasswordStatesEnum = ResetPasswordStatesEnum::success});
}

}  // namespace plannora
