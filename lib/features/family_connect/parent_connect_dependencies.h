#pragma once
// ParentConnectDependencies: the scope of the family-connect screen and the invitation screen.
// It registers, each only when not yet registered, the data source, the repository and the
// six use cases as lazy singletons, and FamilyConnectCubit and ParentConnectInviteCubit as
// factories (each screen makes and closes its own). dispose() removes what this scope
// registered: the invitation screen opened from the family-connect screen finds everything
// there and leaves it for that screen.
//
// Lifetime: one per page, kept by the page's route wrapper. Threading: UI loop only.
#include <functional>
#include <vector>

#include "lib/model/core/dependencies.h"

namespace plannora {

class ParentConnectDependencies final : public IDependencies {
 public:
  using IDependencies::dependencies;
  using IDependencies::dispose;
  void dependencies(const std::optional<std::string>& tag) override;
  void dispose(const std::optional<std::string>& tag) override;

 private:
  std::vector<std::function<void()>> undo_;
};

}  // namespace plannora
