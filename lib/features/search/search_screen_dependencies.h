#pragma once
// SearchScreenDependencies: the search screen's scope. Registers, each only when not yet
// registered and as a lazily created singleton, GlobalSearchUseCase over the global repository
// and SearchScreenCubit; dispose() closes the state holder and unregisters both.
//
// Threading: UI loop only.
#include "lib/model/core/scope_registrations.h"
#include "lib/model/core/dependencies.h"

namespace plannora {

class SearchScreenDependencies final : public IDependencies {
 public:
  using IDependencies::dependencies;
  using IDependencies::dispose;
  void dependencies(const std::optional<std::string>& tag) override;
  void dispose(const std::optional<std::string>& tag) override;

 private:
  ScopeRegistrations registered_;
};

}  // namespace plannora
