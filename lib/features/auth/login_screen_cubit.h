#pragma once
// LoginScreenCubit: the e-mail and password sign-in. It owns the form key and the e-mail and
// password controllers of the login screen.
//
//   onSubmit()  when the form validates: loading, then POST "/auth/login" with the e-mail,
//               the password, provider "email" and the guest session id. Failure -> failed with
//               the message. Success: the user is stored and identified to analytics; an
//               unverified e-mail -> notVerified (no token stored, the guest session kept);
//               else the access token, then the refresh token, the guest session discarded,
//               the time zone sent, and success (parentSuccess for a parent account).
//
// Lifetime: registered by the login page's scope; an answer after close() changes nothing.
// Threading: UI loop only.
#include <memory>
#include <optional>
#include <string>

#include "lib/features/auth/services/auth_params.h"
#include "lib/features/auth/session_services.h"
#include "lib/model/records/auth_response_model.h"
#include "platform/core/cubit.h"
#include "platform/ui/form.h"
#include "platform/ui/key.h"
#include "platform/ui/text_editing_controller.h"

namespace plannora {

enum class UserLoginStateEnums { success, parentSuccess, failed, loading, notVerified, none };

struct LoginScreenState {
  std::string errorMessage;
  UserLoginStateEnums status = UserLoginStateEnums::none;
  AuthResponseData data;

  struct Changes {
    std::optional<std::string> errorMessage;
    std::optional<UserLoginStateEnums> status;
    std::optional<AuthResponseData> data;
  };
  LoginScreenState copyWith(const Changes& changes) const;
  bool operator==(const LoginScreenState&) const = default;
};

class LoginScreenCubit final : public Cubit<LoginScreenState> {
 public:
  struct Deps {
    std::shared_ptr<IUseCase<AuthResponseModel, LoginParams>> login;
    SessionServices session;
  };
  explicit LoginScreenCubit(Deps deps) : Cubit(LoginScreenState{}), deps_(std::move(deps)) {}

  ui::GlobalKey<ui::FormState> formKey;
  ui::TextEditingController emailController;
  ui::TextEditingController passwordController;

  void onSubmit();

 private:
  Task<void> submit(std::string email, std::string password);
  Deps deps_;
};

}  // namespace plannora
