#include "lib/features/onboarding/services/auth_failure_reason.h"

#include "lib/managers/analytics_events.h"

namespace plannora {

// The catalogue owns the mapping (and keeps e-mail addresses out of the reason).
std::string mapAuthFailureReason(const std::string& message) { return AnalyticsEvents::mapAuthFailureReason(message); }

}  // namespace plannora
