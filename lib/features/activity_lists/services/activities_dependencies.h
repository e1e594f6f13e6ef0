#pragma once
// ActivitiesDependencies: the activity lists' shared scope. It registers, each only when not
// yet registered and as a lazily created singleton, the remote data source (over the unnamed
// IDioWrapper), the repository and the four list use cases; the task list's page use case is
// the global GetTasksActivitiesListUseCase, registered here too when absent. dispose()
// unregisters what this scope registered.
//
// registerSeeAllTaskUseCases() / disposeSeeAllTaskUseCases(): the see-all page's tick use
// cases, under the names "SeeAllScreen::CompleteTask" and "SeeAllScreen::InCompleteTask",
// registered for as long as a student is signed in.
//
//   ActivitiesDependencies scope;
//   scope.dependencies();   // on entering the lists
//   scope.dispose();        // on leaving them
//
// Threading: UI loop only.
#include <optional>
#include <string>

#include "lib/model/core/scope_registrations.h"
#include "lib/model/core/dependencies.h"

namespace plannora {

inline constexpr const char* kSeeAllCompleteTaskName = "SeeAllScreen::CompleteTask";
inline constexpr const char* kSeeAllInCompleteTaskName = "SeeAllScreen::InCompleteTask";

class ActivitiesDependencies final : public IDependencies {
 public:
  using IDependencies::dependencies;
  using IDependencies::dispose;
  void dependencies(const std::optional<std::string>& tag) override;
  void dispose(const std::optional<std::string>& tag) override;

 private:
  ScopeRegistrations registered_;
};

// Registers the two named tick use cases (over the activity repository) when absent.
void registerSeeAllTaskUseCases();
void disposeSeeAllTaskUseCases();

// The see-all page's scope: the two named tick use cases while the page is shown, unless they
// are already registered for the whole session (then it leaves them alone).
class SeeAllScreenDependencies final : public IDependencies {
 public:
  using IDependencies::dependencies;
  using IDependencies::dispose;
  void dependencies(const std::optional<std::string>& tag) override;
  void dispose(const std::optional<std::string>& tag) override;

 private:
  bool registered_ = false;
};

}  // namespace plannora
