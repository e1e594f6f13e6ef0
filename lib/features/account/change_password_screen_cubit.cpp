/*
 * Submits the password form once it validates and shows each stage by emitting a complete state,
 * so nothing from an earlier attempt carries over; submit() gets the texts as parameters and
 * finishes the state that onSubmit() began.
 */
#include "lib/features/account/change_password_screen_cubit.h"

namespace plannora {

void ChangePasswordScreenCubit::onSubmit() {
  ui::FormState* form = formKey.currentState();
  if (!form || !form->validate()) return;
  emit({.hasError = false, .errorMessage = "", .isSuccess = false, .isButtonPressed = true});
  form->save();
  launch("change password", submit({.oldPassword = currentPasswordController.text(),
                                     .newPassword = newPasswordController.text()}));
}

// Launched by the cubit, which cancels it on close: `this` is alive whenever it resumes.
Task<void> ChangePasswordScreenCubit::submit(ChangePasswordRequestParams params) {
  auto request = changePassword_->call(params);
  const auto answer = co_await std::move(request);
  if (!answer) {
    // The three fields keep their text here, so the user can try again; isSuccess takes its
    // default, false.
    emit({.hasError = true, .errorMessage = answer.error().message(), .isButtonPressed = false});
    co_return;
  }
  currentPasswordController.clear();
  newPasswordController.clear();
  confirmPasswordController.clear();
  emit({.hasError = false, .errorMessage = "", .isSuccess = true, .isButtonPressed = false});
}

}  // namespace plannora
