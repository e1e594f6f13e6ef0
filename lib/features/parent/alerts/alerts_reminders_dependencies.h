#pragma once
// AlertsRemindersDependencies: what the alerts page and the sign-up notifications step look up,
// registered each only when absent, as lazy singletons: the reminder settings' remote data
// source and repository and their get and set use cases. dispose() removes what it added.
// The portal runs it on entry and leaves it registered; the notifications step's route runs
// and disposes its own.
//
// Threading: UI loop only.
#include <memory>

#include "lib/features/parent/alerts/alerts_reminders_cubit.h"
#include "lib/model/core/dependencies.h"
#include "lib/model/core/scope_registrations.h"

namespace plannora {

class AlertsRemindersDependencies final : public IDependencies {
 public:
  using IDependencies::dependencies;
  using IDependencies::dispose;
  void dependencies(const std::optional<std::string>& tag) override;
  void dispose(const std::optional<std::string>& tag) override;

 private:
  ScopeRegistrations registered_;
};

// A cubit over the registered use cases (the page and the notifications step each own one).
std::shared_ptr<AlertsRemindersCubit> makeAlertsRemindersCubit();

}  // namespace plannora
