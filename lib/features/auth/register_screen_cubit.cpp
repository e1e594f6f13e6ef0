/*
 * Sends a sign-up from either of two entries, the page's own form or values handed in, through one
 * path. Both entries meet in send, which emits loading, builds the parameters and launches signUp;
 * signUp turns the answer into the final state. The role is an argument of send, so the two
 * entries can differ in where it comes from.
 */
#include "lib/features/auth/register_screen_cubit.h"

#include "lib/model/rules/string_extension.h"

namespace plannora {

RegisterScreenState RegisterScreenState::copyWith(const Changes& c) const {
  return {.errorMessage = c.errorMessage.value_or(errorMessage),
          .enteredEmail = c.enteredEmail.value_or(enteredEmail),
          .registerStateEnum = c.registerStateEnum.value_or(registerStateEnum),
          .userType = c.userType.value_or(userType)};
}

void RegisterScreenCubit::onSubmit() {
  ui::FormState* form = formKey.currentState();
  if (!form || !form->validate()) return;
  form->save();
  send(emailController.text(), nameController.text(), passwordController.text(), state().userType);
}

void RegisterScreenCubit::registerWithValues(std::string email, std::string fullName, std::string password) {
  // The role is fixed here and the state's userType is neither read nor changed.
  send(std::move(email), std::move(fullName), std::move(password), UserTypes::parent);
}

void RegisterScreenCubit::send(std::string email, std::string fullName, std::string password, UserTypes role) {
  emit(state().copyWith({.errorMessage = "", .registerStateEnum = RegisterStateEnum::loading}));
  // Trimming comes before the split, so "  Mary Ann Smith " gives "Mary" and "Ann Smith".
  const auto [firstName, lastName] = getNamesFromDisplayName(trimmedText(fullName));
  launch("sign-up", signUp(RegisterParams{.type = "email",
                                          .firstName = firstName,
                                          .lastName = lastName,
                                          .email = std::move(email),
                                          .password = std::move(password),
                                          .role = std::string(wireString(role))},
                           role));
}

// Launched by the cubit, which cancels it on close: `this` is alive whenever it resumes.
Task<void> RegisterScreenCubit::signUp(RegisterParams params, UserTypes role) {
  auto request = deps_.registerUser->call(params);
  const auto answer = co_await std::move(request);
  if (!answer) {
    const bool exists = answer.error().isA(FailureKind::resourceAlreadyExists);
    emit(state().copyWith({.errorMessage = answer.error().message(),
                           .registerStateEnum = exists ? RegisterStateEnum::accountAlreadyExist : RegisterStateEnum::failed}));
    co_return;
  }
  // The report is optional, and calling an empty std::function would throw. It is launched as a
  // task of its own, so success is emitted without waiting for it.
  if (deps_.logCompleteRegistration)
    launch("attribution: registration", deps_.logCompleteRegistration("email", std::string(wireString(role))));
  // params belongs to this coroutine, so enteredEmail is the address that was sent, even if the
  // field was edited meanwhile.
  emit(state().copyWith({.errorMessage = "", .enteredEmail = params.email, .registerStateEnum = RegisterStateEnum::success}));
}

void RegisterScreenCubit::reset() {
  nameController.clear();
  emailController.clear();
  passwordController.clear();
  confirmPasswordController.clear();
  // A fresh state also puts the role back to student.
  emit(RegisterScreenState{});
}

void RegisterScreenCubit::setUserType(UserTypes type) { emit(state().copyWith({.userType = type})); }

void RegisterScreenCubit::toddleUserTypes() {
  setUserType(state().userType == UserTypes::student ? UserTypes::parent : UserTypes::student);
}

}  // namespace plannora
