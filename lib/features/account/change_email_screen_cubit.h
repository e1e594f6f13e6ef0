#pragma once
// ChangeEmailScreenCubit: the signed-in user's e-mail change, shared by the change-e-mail
// screen and its code screen. It owns the form key and the existing-e-mail, password and
// new-e-mail controllers.
//
//   onSubmit()        when the form validates: POST "/auth/update-email" {new e-mail, password};
//                     success clears the existing-e-mail field and the backend mails a code
//   resendCode()      "Send again": the same request with the entries of the last successful
//                     submit (the form is not validated again: its first field was cleared);
//                     codeResent or resendFailed
//   verifyEmail(otp)  POST "/auth/verify-otp/change-email" {otp, new e-mail}; success asks the
//                     profile to reload; nothing is stored
//
// Lifetime: registered by ChangeEmailScreenDependencies while its routes are shown; an answer
// after close() changes nothing. Threading: UI loop only.
#include <memory>
#include <optional>
#include <string>

#include "lib/features/account/services/account_use_cases.h"
#include "lib/model/core/app_notifiers.h"
#include "lib/model/records/auth_response_model.h"
#include "lib/services/global_params.h"
#include "platform/core/cubit.h"
#include "platform/ui/form.h"
#include "platform/ui/key.h"
#include "platform/ui/text_editing_controller.h"

namespace plannora {

enum class ChangeEmailScreenStateEnum {
  inProgress, verifyOTPInProgress, verifyOTPFailed, verifyOTPSuccess, success, failed,
  codeResent, resendFailed, none
};

struct ChangeEmailScreenState {
  std::string errorMessage;
  ChangeEmailScreenStateEnum changeEmailScreenStateEnum = ChangeEmailScreenStateEnum::none;
  bool operator==(const ChangeEmailScreenState&) const = default;
};

class ChangeEmailScreenCubit final : public Cubit<ChangeEmailScreenState> {
 public:
  struct Deps {
    std::shared_ptr<IUseCase<ChangeEmailResponseModel, ChangeEmailRequestParams>> changeEmail;
    std::shared_ptr<IUseCase<AuthResponseModel, VerifyEmailParams>> verifyOtp;
    std::shared_ptr<RefreshProfileNotifier> refreshProfile;
  };
  explicit ChangeEmailScreenCubit(Deps deps) : Cubit(ChangeEmailScreenState{}), deps_(std::move(deps)) {}

  ui::GlobalKey<ui::FormState> formKey;
  ui::TextEditingController existingEmailController;
  ui::TextEditingController passwordController;
  ui::TextEditingController newEmailController;

  void onSubmit();
  void resendCode();
  void verifyEmail(std::string otp);

 private:
  Task<void> submit(ChangeEmailRequestParams params);
  Task<void> resend(ChangeEmailRequestParams params);
  Task<void> verify(VerifyEmailParams params);

  Deps deps_;
  std::optional<ChangeEmailRequestParams> lastRequest_;
};

}  // namespace plannora
