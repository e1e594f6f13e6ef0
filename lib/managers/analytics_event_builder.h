#pragma once
// analyticsEvent: the shape every catalogue builder shares: "description" first, the event's own
// properties in order, "timestamp" (local ISO-8601, now) last. Used by the catalogue's files.
#include <string>

#include "lib/managers/analytics_events.h"

namespace plannora {

AnalyticsModel analyticsEvent(const std::string& name, const boost::json::object& own = {});

}  // namespace plannora
