#pragma once
// ResetScreenCubit: the code check and the new password of the password reset. It owns the
// form key and the new-password and confirm controllers of the new-password screen.
//
//   onSendResetEmail(email)    sends the code again: resendFailed with the message, or
//                              resendSuccess.
//   verifyOtp(otp, email)      verifyOtpInProgress, then POST "/auth/verify-otp/reset-password":
//                              verifyOtpFailed with the message, or verifyOtpSuccess with the code.
//   onResetPassword(otp, email) when the form validates: inProgress, then POST
//                              "/auth/forget-password" with the code, the new password and the
//                              e-mail: failed with the message, or success.
//   isPasswordValid()          the new password equals its confirmation.
//
// Lifetime: registered by the reset pages' scope; the code screen and the new-password screen
// share one. An answer after close() changes nothing. Threading: UI loop only.
#include <memory>
#include <string>

#include "lib/features/auth/forgot_screen_cubit.h"
#include "platform/core/cubit.h"
#include "platform/ui/form.h"
#include "platform/ui/key.h"
#include "platform/ui/text_editing_controller.h"

namespace plannora {

enum class ResetPasswordStatesEnum {
  success, failed, inProgress, resendFailed, resendSuccess, verifyOtpInProgress, verifyOtpFailed, verifyOtpSuccess, none
};

struct ResetScreenState {
  std::string errorMessage;
  std::string otp;
  ResetPasswordStatesEnum resetPasswordStatesEnum = ResetPasswordStatesEnum::none;
  bool operator==(const ResetScreenState&) const = default;
};

// The arguments of the new-password screen.
struct ResetPasswordScreenRouteParams {
  std::string email;
  std::string otp;
  bool operator==(const ResetPasswordScreenRouteParams&) const = default;
};

class ResetScreenCubit final : public Cubit<ResetScreenState> {
 public:
  struct Deps {
    std::shared_ptr<IUseCase<ForgetPasswordResponseModel, ResetPasswordParams>> resetPassword;
    std::shared_ptr<IUseCase<bool, VerifyOtpParams>> verifyOtp;
    std::shared_ptr<SendResetCode> sendResetLink;
  };
  explicit ResetScreenCubit(Deps deps) : Cubit(ResetScreenState{}), deps_(std::move(deps)) {}

  ui::GlobalKey<ui::FormState> formKey;
  ui::TextEditingController newPasswordController;
  ui::TextEditingController confirmPasswordController;

  void onSendResetEmail(std::string email);
  void verifyOtp(std::string otp, std::string email);
  void onResetPassword(std::string otp, std::string email);
  bool isPasswordValid() const { return newPasswordController.text() == confirmPasswordController.text(); }

 private:
  Task<void> resend(ForgotSendResetLinkParams params);
  Task<void> verify(VerifyOtpParams params);
  Task<void> reset(ResetPasswordParams params);
  Deps deps_;
};

}  // namespace plannora
