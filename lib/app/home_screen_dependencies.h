#pragma once
// HomeScreenDependencies: the student tab host's scope: ProfileInfoUseCase and HomeScreenCubit
// (over the app-wide global repository, notifiers and use cases). Each type is registered only
// when it is not registered yet, and dispose() unregisters what is registered; the tab host
// closes the cubit.
//
//   HomeScreenDependencies{}.dependencies();   // when the student shell opens
//
// Lifetime: registered while the student shell is shown. Threading: UI loop only.
#include "lib/model/core/dependencies.h"

namespace plannora {

class HomeScreenDependencies final : public IDependencies {
 public:
  using IDependencies::dependencies;
  using IDependencies::dispose;
  void dependencies(const std::optional<std::string>& tag) override;
  void dispose(const std::optional<std::string>& tag) override;
};

}  // namespace plannora
