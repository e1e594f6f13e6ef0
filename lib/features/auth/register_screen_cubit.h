#pragma once
// RegisterScreenCubit: the e-mail sign-up. It owns the sign-up form key and the name, e-mail,
// password and password-again controllers.
//
//   onSubmit()           when the form validates: loading, then POST "/auth/signup" with the
//                        name split into first and last name, the e-mail, the password and the
//                        state's role. 409 -> accountAlreadyExist; any other failure -> failed,
//                        both with the message. Success: the registration goes to the
//                        attribution channel, then success with enteredEmail; nothing is stored
//                        (the account signs in once its e-mail is verified).
//   registerWithValues() the same without a form, as a parent (the parent sign-up).
//   reset()              clears the four fields and returns to the initial state.
//   setUserType(), toddleUserTypes()  the role the sign-up sends.
//
// Lifetime: registered by the sign-up page's scope (reset when the page opens again); an answer
// after close() changes nothing. Threading: UI loop only.
#include <functional>
#include <memory>
#include <string>

#include "lib/features/auth/services/auth_params.h"
#include "lib/features/auth/services/auth_responses.h"
#include "lib/model/core/use_case.h"
#include "lib/model/enums/user_types.h"
#include "platform/core/cubit.h"
#include "platform/ui/form.h"
#include "platform/ui/key.h"
#include "platform/ui/text_editing_controller.h"

namespace plannora {

enum class RegisterStateEnum { loading, success, accountAlreadyExist, failed, none };

struct RegisterScreenState {
  std::string errorMessage;
  std::string enteredEmail;
  RegisterStateEnum registerStateEnum = RegisterStateEnum::none;
  UserTypes userType = UserTypes::student;

  struct Changes {
    std::optional<std::string> errorMessage;
    std::optional<std::string> enteredEmail;
    std::optional<RegisterStateEnum> registerStateEnum;
    std::optional<UserTypes> userType;
  };
  RegisterScreenState copyWith(const Changes& changes) const;
  bool operator==(const RegisterScreenState&) const = default;
};

class RegisterScreenCubit final : public Cubit<RegisterScreenState> {
 public:
  struct Deps {
    std::shared_ptr<IUseCase<RegisterResponseModel, RegisterParams>> registerUser;
    // The attribution channel's registration report (method, user type); none: not reported.
    std::function<Task<void>(std::string method, std::string userType)> logCompleteRegistration;
  };
  explicit RegisterScreenCubit(Deps deps) : Cubit(RegisterScreenState{}), deps_(std::move(deps)) {}

  ui::GlobalKey<ui::FormState> formKey;
  ui::TextEditingController nameController;
  ui::TextEditingController emailController;
  ui::TextEditingController passwordController;
  ui::TextEditingController confirmPasswordController;

  void onSubmit();
  void registerWithValues(std::string email, std::string fullName, std::string password);
  void reset();
  void setUserType(UserTypes type);
  void toddleUserTypes();

 private:
  void send(std::string email, std::string fullName, std::string password, UserTypes role);
  Task<void> signUp(RegisterParams params, UserTypes role);
  Deps deps_;
};

}  // namespace plannora
