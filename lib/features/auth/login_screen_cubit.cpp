/*
 * Takes a sign-in from a valid form to a final state. onSubmit emits loading and launches submit,
 * which sends the request and passes the answer to the session services step by step. A refused
 * login or a store that fails ends the run in failed, and no later step runs.
 */
#include "lib/features/auth/login_screen_cubit.h"

namespace plannora {

LoginScreenState LoginScreenState::copyWith(const Changes& c) const {
  // An absent optional keeps the current value. An empty string is a present value, so passing ""
  // for errorMessage clears the old message.
  return {.errorMessage = c.errorMessage.value_or(errorMessage),
          .status = c.status.value_or(status),
          .data = c.data.value_or(data)};
}

void LoginScreenCubit::onSubmit() {
  ui::FormState* form = formKey.currentState();
  if (!form || !form->validate()) return;
  emit(state().copyWith({.errorMessage = "", .status = UserLoginStateEnums::loading}));
  form->save();
  // submit takes its strings by value, so typing in the fields while the request is pending does
  // not change what was sent.
  launch("login", submit(emailController.text(), passwordController.text()));
}

// Launched by the cubit, which cancels it on close: `this` is alive whenever it resumes.
Task<void> LoginScreenCubit::submit(std::string email, std::string password) {
  const SessionServices& session = deps_.session;
  auto failed = [this](const Failure& f) {
    emit(state().copyWith({.errorMessage = f.message(), .status = UserLoginStateEnums::failed}));
  };
  const std::optional<std::string> guestSessionId = co_await session.guestSessionId();
  const LoginParams params{.email = email, .password = password, .provider = "email", .guestSessionId = guestSessionId};
  auto request = deps_.login->call(params);
  const Result<AuthResponseModel> answer = co_await std::move(request);
  if (!answer) co_return failed(answer.error());

  const AuthResponseData data = answer->data;
  if (auto kept = co_await session.storeUser(data.user); !kept) co_return failed(kept.error());
  co_await session.identify(data.user.id);
  if (!data.user.emailVerified) {
    emit(state().copyWith({.errorMessage = "", .status = UserLoginStateEnums::notVerified, .data = data}));
    co_return;
  }
  if (auto kept = co_await session.storeAccessToken(data.accessToken); !kept) co_return failed(kept.error());
  if (auto kept = co_await session.storeRefreshToken(data.refreshToken); !kept) co_return failed(kept.error());
  // Reached only once both tokens are stored, so a failed store leaves the guest session in place.
  co_await session.discardGuestSession();
  co_await session.sendTimeZone();
  const bool parent = data.user.userType == UserTypes::parent;
  emit(state().copyWith({.errorMessage = "",
                         .status = parent ? UserLoginStateEnums::parentSuccess : UserLoginStateEnums::success,
                         .data = data}));
}

}  // namespace plannora
