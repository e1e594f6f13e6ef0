#pragma once
// WelcomeOnboardingScreenDependencies: the welcome wizard's scope. It registers the general
// settings scope (the school year's rotation is set there) and, lazily, one
// WelcomeOnboardingCubit over the profile update, the class, school-year, term and subject
// use cases, each only when not registered yet; dispose() removes what this scope registered.
//
// The wizard's route owns the objects; the pages pushed above it (schedule set-up, class entry,
// chat, review) carry the same scope and find them registered, so the school year made on one
// page is there for the next. Opened by their route alone, they register their own.
//
// Lifetime: one per page. Threading: UI loop only.
#include <memory>
#include <optional>
#include <string>

#include "lib/model/core/dependencies.h"
#include "lib/model/core/scope_registrations.h"

namespace plannora {

class WelcomeOnboardingScreenDependencies final : public IDependencies {
 public:
  using IDependencies::dependencies;
  using IDependencies::dispose;
  void dependencies(const std::optional<std::string>& tag) override;
  void dispose(const std::optional<std::string>& tag) override;

 private:
  ScopeRegistrations registered_;
  std::shared_ptr<IDependencies> settings_;  // the general settings scope, when this one added it
};

}  // namespace plannora
