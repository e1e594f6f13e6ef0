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
// first of them registered: a scope removes only what it registered itself, so a page going
// leaves the pages under it working. State holders are closed before they are removed.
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

class AuthDependencies : public IDependencies {
 public:
  using IDependencies::dependencies;
  using IDependencies::dispose;
  void dependencies(const std::optional<std::string>& tag) override;
  void dispose(const std::optional<std::string>& tag) override;

 private:
  template <class T>
  void own(std::function<std::shared_ptr<T>()> make);
  // Removes, newest first, what this scope registered.
  std::vector<std::function<void()>> undo_;
};

// A page scope over the sign-in scope: `registerOwn` adds the page's state holder and returns
// whether it registered it (and so removes it later).
class AuthPageDependencies : public IDependencies {
 public:
  using IDependencies::dependencies;
  using IDependencies::dispose;
  void dependencies(const std::optional<std::string>& tag) final;
  void dispose(const std::optional<std::string>& tag) final;

 protected:
  virtual bool registerOwn() = 0;
  virtual void removeOwn() = 0;

 private:
  AuthDependencies auth_;
  bool owner_ = false;
};

#define PLANNORA_AUTH_PAGE_SCOPE(Name)            \
  class Name final : public AuthPageDependencies { \
   protected:                                      \
    bool registerOwn() override;                   \
    void removeOwn() override;                     \
  };
PLANNORA_AUTH_PAGE_SCOPE(RegisterScreenDependencies)
PLANNORA_AUTH_PAGE_SCOPE(VerifyEmailScreenDependencies)
PLANNORA_AUTH_PAGE_SCOPE(ForgotScreenDependencies)
PLANNORA_AUTH_PAGE_SCOPE(ResetScreenDependencies)
#undef PLANNORA_AUTH_PAGE_SCOPE

}  // namespace plannora
