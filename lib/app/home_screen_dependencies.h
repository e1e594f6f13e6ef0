#pragma once
// HomeScreenDependencies: the student tab host's scope: ProfileInfoUseCase and HomeScreenCubit
// (over the app-wide global repository, notifiers and use cases). Each type is registered only
// when it is not registered yet, and dispose() unregisters what this scope registered; the tab host
// closes the cubit. Nothing is registered while the app-wide global repository is not (the
// profile could not be loaded; the tab host then shows its tabs without a profile).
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

 private:
  // What this scope registered (and so removes); a type found registered is left alone.
  bool ownsProfileInfo_ = false;
  bool ownsCubit_ = false;
};

}  // namespace plannora
