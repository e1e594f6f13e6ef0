#pragma once
// ForgotScreenCubit: asks for a password-reset code. It owns the form key and the e-mail
// controller of the request-code screen.
//
//   onSendResetEmail()  when the form validates: sending, then GET "/auth/forget-password-link"
//                       with the e-mail; failure -> failed with the message; success -> sent.
//
// Lifetime: registered by the request-code page's scope; an answer after close() changes
// nothing. Threading: UI loop only.
#include <memory>
#include <string>

#include "lib/features/auth/services/auth_params.h"
#include "lib/features/auth/services/auth_responses.h"
#include "lib/model/core/use_case.h"
#include "platform/core/cubit.h"
#include "platform/ui/form.h"
#include "platform/ui/key.h"
#include "platform/ui/text_editing_controller.h"

namespace plannora {

enum class SendResetEmailStates { sent, failed, sending, none };

struct ForgotScreenState {
  std::string errorMessage;
  SendResetEmailStates sendResetEmailStates = SendResetEmailStates::none;
  bool operator==(const ForgotScreenState&) const = default;
};

using SendResetCode = IUseCase<ForgetPasswordResponseModel, ForgotSendResetLinkParams>;

class ForgotScreenCubit final : public Cubit<ForgotScreenState> {
 public:
  explicit ForgotScreenCubit(std::shared_ptr<SendResetCode> sendResetLink)
      : Cubit(ForgotScreenState{}), sendResetLink_(std::move(sendResetLink)) {}

  ui::GlobalKey<ui::FormState> formKey;
  ui::TextEditingController emailController;

  void onSendResetEmail();

 private:
  Task<void> send(ForgotSendResetLinkParams params);
  std::shared_ptr<SendResetCode> sendResetLink_;
};

}  // namespace plannora
