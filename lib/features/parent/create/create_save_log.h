#pragma once
// What the three create forms report after a save: the created event on success, the error
// event (the failure's message, the form's feature name and the HTTP status its kind stands
// for) on failure. Without an analytics service nothing is logged.
//
// Threading: UI loop only.
#include <memory>
#include <string>

#include "lib/managers/analytics_events.h"
#include "lib/model/core/failure.h"

namespace plannora {

class IAnalyticsService;

void logCreated(const std::shared_ptr<IAnalyticsService>& analytics, const AnalyticsModel& event);
// featureName: "create_task", "create_event" or "create_class".
void logCreateFailure(const std::shared_ptr<IAnalyticsService>& analytics, const std::string& featureName,
                      const Failure& failure);

}  // namespace plannora
