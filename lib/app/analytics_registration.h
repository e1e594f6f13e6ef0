#pragma once
// registerAnalyticsDependencies: the app-wide registrations of analytics and its neighbours:
// the analytics services (the platform's, or recording stand-ins), the offline queue and its
// batch scheduler, the global properties, the acquisition tracker, the analytics service, the
// consent manager over the ads service, the feedback tool with its survey eligibility, the
// attribution bridge, and the rating and discovery prompts.
//
// Threading: the loop (start-up).
#include <memory>

#include "lib/app/app_platform.h"

namespace plannora {

void registerAnalyticsDependencies(const std::shared_ptr<AppPlatform>& platform);

}  // namespace plannora
