#pragma once
// ParentSignInDependencies: the sign-in and sign-up stack of the parent's account pages (the
// sign-up's account step and the parent sign-in), registered under names of their own so that a
// parent page never shares a state holder with the student's sign-in pages.
//
// A name is a prefix, an infix and the route's tag joined without separators. With the
// repository prefix: "-datasource-" (the sign-in data source), "-" (its repository),
// "-social-auth-" (the Google and Apple sign-in), "-social-auth-repo-" (its repository),
// "-login-usecase-", "-register-usecase-", "-apple-signin-", "-google-signin-",
// "-social-login-" and "-profile-update-". With the cubit prefix: "-" (GetStartedScreenCubit)
// and "-register-" (RegisterScreenCubit). Each name is registered only when it is free;
// dispose() removes what this scope registered, closing the state holders.
//
//   GoRouteWrapper{.dependencies = std::make_shared<ParentSignInDependencies>(), .tag = path, ...}
//   sl().get<GetStartedScreenCubit>(parentSignInCubitName(path));
//
// Lifetime: one per page. Threading: UI loop only.
#include <optional>
#include <string>

#include "lib/model/core/dependencies.h"
#include "lib/model/core/scope_registrations.h"

namespace plannora {

inline constexpr const char* kParentSignInCubitPrefix = "parent-signin-cubit";
inline constexpr const char* kParentSignInRepositoryPrefix = "parent-signin-repository";

// "parent-signin-cubit-" + tag: the page's GetStartedScreenCubit.
std::string parentSignInCubitName(const std::string& tag);
// "parent-signin-cubit-register-" + tag: the page's RegisterScreenCubit.
std::string parentRegisterCubitName(const std::string& tag);

class ParentSignInDependencies final : public IDependencies {
 public:
  explicit ParentSignInDependencies(std::string cubitPrefix = kParentSignInCubitPrefix,
                                    std::string repositoryPrefix = kParentSignInRepositoryPrefix)
      : cubitPrefix_(std::move(cubitPrefix)), repositoryPrefix_(std::move(repositoryPrefix)) {}
  using IDependencies::dependencies;
  using IDependencies::dispose;
  void dependencies(const std::optional<std::string>& tag) override;
  void dispose(const std::optional<std::string>& tag) override;

 private:
  std::string cubitPrefix_;
  std::string repositoryPrefix_;
  ScopeRegistrations registered_;
};

}  // namespace plannora
