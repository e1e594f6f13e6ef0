#pragma once
// The focus timer's route scopes. PomodoroCounterDependencies registers, each only when absent,
// the settings notifier (app-wide: it is left for the settings screen and the next visit), the
// settings and session data source, repository and use cases, and PomodoroCounterScreenCubit;
// PomodoroSettingsScreenDependencies the same services and PomodoroSettingsScreenCubit.
// dispose() closes the state holder and removes what the scope added.
//
// Threading: UI loop only.
#include "lib/model/core/dependencies.h"
#include "lib/model/core/scope_registrations.h"

namespace plannora {

class PomodoroCounterDependencies final : public IDependencies {
 public:
  using IDependencies::dependencies;
  using IDependencies::dispose;
  void dependencies(const std::optional<std::string>& tag) override;
  void dispose(const std::optional<std::string>& tag) override;

 private:
  ScopeRegistrations registered_;
};

class PomodoroSettingsScreenDependencies final : public IDependencies {
 public:
  using IDependencies::dependencies;
  using IDependencies::dispose;
  void dependencies(const std::optional<std::string>& tag) override;
  void dispose(const std::optional<std::string>& tag) override;

 private:
  ScopeRegistrations registered_;
};

}  // namespace plannora
