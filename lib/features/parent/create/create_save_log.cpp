/*
 * Forwards the outcome of a save to analytics as a name with properties; both functions do nothing
 * when the service pointer is null.
 */
#include "lib/features/parent/create/create_save_log.h"

#include "lib/features/parent/connections/parent_connect_errors.h"
#include "lib/managers/analytics_service.h"

namespace plannora {

void logCreated(const std::shared_ptr<IAnalyticsService>& analytics, const AnalyticsModel& event) {
  if (analytics) analytics->logAppEvent(event.name, event.properties);
}

void logCreateFailure(const std::shared_ptr<IAnalyticsService>& analytics, const std::string& featureName,
                      const Failure& failure) {
  if (!analytics) return;
  // The HTTP status is derived from the kind of failure, since the failure is all the caller
  // passes.
  const AnalyticsModel event = AnalyticsEvents::errorLog(failure.message(), featureName, httpStatusOf(failure));
  analytics->logAppEvent(event.name, event.properties);
}

}  // namespace plannora
