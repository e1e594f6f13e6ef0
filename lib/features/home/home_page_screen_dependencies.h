#pragma once
// HomePageScreenDependencies: the dashboard's scope. Registers, each only when not yet
// registered and as a lazily created singleton: the dashboard's remote data source, repository
// and use case, the two task-tick use cases under "HomePageScreenDependencies::CompleteTask"
// and "HomePageScreenDependencies::InCompleteTask", and HomePageCubit over them (with the
// week-ahead calendar read, the overdue task list, the app-wide notifiers, the token read, the
// background-task use cases and the home-screen widget bridge, each when the app has it).
// dispose() detaches the cubit's refresh listener, then unregisters what it registered and
// closes the cubit it made. A cubit registered but never asked for is not made just to be
// closed (making it needs the app's HTTP client, which may be gone by then).
//
// Threading: UI loop only.
//
//   GoRouteWrapper{.dependencies = std::make_shared<HomePageScreenDependencies>(), .child = HomePage{}}
#include <memory>

#include "lib/model/core/dependencies.h"
#include "lib/model/core/scope_registrations.h"

namespace plannora {

class HomePageCubit;

inline constexpr const char* kHomeCompleteTaskName = "HomePageScreenDependencies::CompleteTask";
inline constexpr const char* kHomeInCompleteTaskName = "HomePageScreenDependencies::InCompleteTask";

class HomePageScreenDependencies final : public IDependencies {
 public:
  using IDependencies::dependencies;
  using IDependencies::dispose;
  void dependencies(const std::optional<std::string>& tag) override;
  void dispose(const std::optional<std::string>& tag) override;

 private:
  ScopeRegistrations registered_;
  bool ownsCubit_ = false;
  // The cubit this scope's factory made, if it was asked for.
  std::shared_ptr<std::weak_ptr<HomePageCubit>> made_ = std::make_shared<std::weak_ptr<HomePageCubit>>();
};

}  // namespace plannora
