#include "lib/features/account/delete_account_screen_cubit.h"

namespace plannora {

void DeleteAccountScreenCubit::onDeleteSubmit() {
  ui::FormState* form = formKey.currentState();
  if (!form || !form->validate()) return;
  if (state().deleteAccountScreenStateEnum == DeleteAccountScreenStateEnum::inProgress) return;
  emit({.errorMessage = "", .deleteAccountScreenStateEnum = DeleteAccountScreenStateEnum::inProgress});
  launch("delete account", submit({.email = emailController.text()}));
}

// Launched by the cubit, which cancels it on close: `this` is alive whenever it resumes.
Task<void> DeleteAccountScreenCubit::submit(DeleteAccountRequestParams params) {
  // From before the request: the deleted account's other requests may come back 401 while it
  // runs, and they must not start a forced sign-out of their own.
  const SignOutInProgress flag;
  auto request = deps_.deleteAccount->call(params);
  const auto answer = co_await std::move(request);
  if (!answer) {
    emit({.errorMessage = answer.error().message(), .deleteAccountScreenStateEnum = DeleteAccountScreenStateEnum::failed});
    co_return;
  }
  AccountTeardown teardown(deps_.teardown ? deps_.teardown() : AccountTeardownSteps{});
  auto steps = teardown.afterDeletion();
  co_await std::move(steps);
  emit({.errorMessage = "User deleted successfully.", .deleteAccountScreenStateEnum = DeleteAccountScreenStateEnum::success});
}

}  // namespace plannora
