#pragma once
// The dependency scopes of the sign-in, sign-up and password-reset pages.
//
//   AuthDependencies             the sign-in requests and their use cases, the Google and Apple
//                                sign-in, the guest session manager, GetStartedScreenCubit and
//                                LoginScreenCubit, each unless registered; nothing when the
//                                sign-in data source is already registered.
//   RegisterScreenDependencies   the sign-in scope, and RegisterScreenCubit (reset when found).
//   VerifyEmailScreenDependencies the sign-in scope, and VerifyEmailCubit.
//   ForgotScreenDependencies     the sign-in scope, and ForgotScreenCubit.
//   ResetScreenDependencies      the sign-in scope, the reset use cases and ResetScreenCubit.
// Pages stack on one another (get started -> sign in -> sign up -> code) and share what the
// first of them registered; what is registered stays until the last page using it goes, and a
// type registered by someone else is left alone. State holders are closed before they are
// removed.
//
//   GoRouteWrapper{.dependencies = std::make_shared<RegisterScreenDependencies>(), .child = ...}
//
// Lifetime: one scope per page. Threading: UI loop only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lib/model/core/dependencies.h"

namespace plannora {

// What several pages register together: the first page to enter registers (each type only when
// it is not registered yet), the last page to leave removes what was registered, newest first.
// Pages overlap: a push keeps the page below, and a `go` builds the new page before the old one
// goes, so the registrations outlive any one page.
class SharedRegistrations {
 public:
  using Undo = std::vector<std::function<void()>>;
  // Runs `registerAll` (which appends its undo steps) when no page holds the registrations;
  // otherwise runs `reuse`, when given.
  void acquire(const std::function<void(Undo&)>& registerAll, const std::function<void()>& reuse = {});
  void release();

 private:
  int users_ = 0;
  Undo undo_;
};

class AuthDependencies : public IDependencies {
 public:
  using IDependencies::dependencies;
  using IDependencies::dispose;
  void dependencies(const std::optional<std::string>& tag) override;
  void dispose(const std::optional<std::string>& tag) override;

 private:
  bool holding_ = false;
};

// A page scope over the sign-in scope with one state holder of its own, shared by the pages of
// the same kind (the code screen and the new-password screen share the reset state holder).
class AuthPageDependencies : public IDependencies {
 public:
  using IDependencies::dependencies;
  using IDependencies::dispose;
  void dependencies(const std::optional<std::string>& tag) final;
  void dispose(const std::optional<std::string>& tag) final;

 protected:
  virtual SharedRegistrations& shared() = 0;
  virtual void registerOwn(SharedRegistrations::Undo& undo) = 0;
  virtual void reuseOwn() {}

 private:
  AuthDependencies auth_;
  bool holding_ = false;
};

#define PLANNORA_AUTH_PAGE_SCOPE(Name)                                   \
  class Name final : public AuthPageDependencies {                        \
   protected:                                                             \
    SharedRegistrations& shared() override;                               \
    void registerOwn(SharedRegistrations::Undo& undo) override;           \
    void reuseOwn() override;                                             \
  };
PLANNORA_AUTH_PAGE_SCOPE(RegisterScreenDependencies)
PLANNORA_AUTH_PAGE_SCOPE(VerifyEmailScreenDependencies)
PLANNORA_AUTH_PAGE_SCOPE(ForgotScreenDependencies)
PLANNORA_AUTH_PAGE_SCOPE(ResetScreenDependencies)
#undef PLANNORA_AUTH_PAGE_SCOPE

class LoginScreenCubit;

// A sign-in state holder of the caller's own, over the sign-in scope's repository (its form key
// and fields belong to one page): for a sign-in form that may be on screen together with the
// login page, which uses the registered one. The caller closes it.
std::shared_ptr<LoginScreenCubit> makeLoginScreenCubit();

}  // namespace plannora
