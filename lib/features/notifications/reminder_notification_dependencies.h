#pragma once
// ReminderNotificationScreenDependencies: the reminders screen's scope. It registers, each only
// when absent, the remote data source, the repository, the get and set use cases and
// ReminderNotificationScreenCubit (over the app-wide preference service, the push-token update,
// the push manager, the local notifications and the permission service); dispose() closes the
// state holder and removes what the scope added.
//
// Threading: UI loop only.
#include "lib/model/core/dependencies.h"
#include "lib/model/core/scope_registrations.h"
#include "platform/ui/go_router.h"

namespace plannora {

class ReminderNotificationScreenDependencies final : public IDependencies {
 public:
  using IDependencies::dependencies;
  using IDependencies::dispose;
  void dependencies(const std::optional<std::string>& tag) override;
  void dispose(const std::optional<std::string>& tag) override;

 private:
  ScopeRegistrations registered_;
};

// The reminders route's page: the screen under its scope.
ui::GoRouterWidgetBuilder reminderNotificationScreenPage();

}  // namespace plannora
