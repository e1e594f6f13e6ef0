#include "lib/features/auth/forgot_screen_cubit.h"

namespace plannora {

void ForgotScreenCubit::onSendResetEmail() {
  ui::FormState* form = formKey.currentState();
  if (!form || !form->validate()) return;
  emit({.errorMessage = "", .sendResetEmailStates = SendResetEmailStates::sending});
  form->save();
  launch("send reset code", send({.email = emailController.text()}));
}

// Launched by the cubit, which cancels it on close: `this` is alive whenever it resumes.
Task<void> ForgotScreenCubit::send(ForgotSendResetLinkParams params) {
  auto request = sendResetLink_->call(params);
  const auto answer = co_await std::move(request);
  if (!answer) {
    emit({.errorMessage = answer.error().message(), .sendResetEmailStates = SendResetEmailStates::failed});
    co_return;
  }
  emit({.errorMessage = "", .sendResetEmailStates = SendResetEmailStates::sent});
}

}  // namespace plannora
