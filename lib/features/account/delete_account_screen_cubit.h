#pragma once
// DeleteAccountScreenCubit: deleting the signed-in account, confirmed by its e-mail. It owns the
// form key and the e-mail controller.
//
//   onDeleteSubmit()  when the form validates: inProgress; DELETE "/auth/delete-user" {email};
//                     failure -> failed with the backend's message (nothing else changes);
//                     success -> AccountTeardown::afterDeletion(), then success with
//                     "User deleted successfully."
// The sign-out-in-progress flag is set from before the request until the local store is empty
// (or the request failed).
//
// Lifetime: registered by DeleteAccountScreenDependencies while its route is shown; an answer
// after close() changes nothing. Threading: UI loop only.
#include <functional>
#include <memory>
#include <string>

#include "lib/features/account/account_teardown.h"
#include "lib/features/account/services/account_use_cases.h"
#include "platform/core/cubit.h"
#include "platform/ui/form.h"
#include "platform/ui/key.h"
#include "platform/ui/text_editing_controller.h"

namespace plannora {

enum class DeleteAccountScreenStateEnum { inProgress, success, failed, none };

struct DeleteAccountScreenState {
  std::string errorMessage;
  DeleteAccountScreenStateEnum deleteAccountScreenStateEnum = DeleteAccountScreenStateEnum::none;
  bool operator==(const DeleteAccountScreenState&) const = default;
};

class DeleteAccountScreenCubit final : public Cubit<DeleteAccountScreenState> {
 public:
  struct Deps {
    std::shared_ptr<IUseCase<bool, DeleteAccountRequestParams>> deleteAccount;
    std::function<AccountTeardownSteps()> teardown;
  };
  explicit DeleteAccountScreenCubit(Deps deps) : Cubit(DeleteAccountScreenState{}), deps_(std::move(deps)) {}

  ui::GlobalKey<ui::FormState> formKey;
  ui::TextEditingController emailController;

  void onDeleteSubmit();

 private:
  Task<void> submit(DeleteAccountRequestParams params);
  Deps deps_;
};

}  // namespace plannora
