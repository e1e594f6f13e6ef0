#pragma once
// ChangePasswordScreenCubit: the signed-in user's password change. It owns the form key and the
// current, new and confirm controllers of the screen's fields.
//
//   onSubmit()  when the form validates: isButtonPressed, then POST "/auth/reset-password" with
//               the current and new password; failure -> hasError with the message; success ->
//               the three fields cleared and isSuccess
//
// Lifetime: registered by ChangePasswordScreenDependencies while its route is shown; an answer
// after close() changes nothing. Threading: UI loop only.
#include <memory>
#include <optional>
#include <string>

#include "lib/features/account/services/account_use_cases.h"
#include "platform/core/cubit.h"
#include "platform/ui/form.h"
#include "platform/ui/key.h"
#include "platform/ui/text_editing_controller.h"

namespace plannora {

struct ChangePasswordScreenState {
  bool hasError = false;
  std::string errorMessage;
  bool isSuccess = false;
  bool isButtonPressed = false;
  bool operator==(const ChangePasswordScreenState&) const = default;
};

class ChangePasswordScreenCubit final : public Cubit<ChangePasswordScreenState> {
 public:
  using UseCase = IUseCase<ChangePasswordResponseModel, ChangePasswordRequestParams>;
  explicit ChangePasswordScreenCubit(std::shared_ptr<UseCase> changePassword)
      : Cubit(ChangePasswordScreenState{}), changePassword_(std::move(changePassword)) {}

  ui::GlobalKey<ui::FormState> formKey;
  ui::TextEditingController currentPasswordController;
  ui::TextEditingController newPasswordController;
  ui::TextEditingController confirmPasswordController;

  void onSubmit();

 private:
  Task<void> submit(ChangePasswordRequestParams params);
  std::shared_ptr<UseCase> changePassword_;
};

}  // namespace plannora
