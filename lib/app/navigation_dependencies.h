#pragma once
// registerNavigationDependencies: the app-wide navigation and deep-link services, registered
// once at start-up after the analytics service, the preference service, the global use cases
// and the app's link source (AppLinks):
//   INavigator        NavigatorImpl over IAnalyticsService
//   IDeepLinkManager  DeepLinkImpl over AppLinks and DeepLinkNotifierModel (registered here
//                     too when start-up has not)
//   DeepLinkHandler   over GetLocalUserInfoUseCase (when registered), the preference service and
//                     `setUserType` (the app-wide state holder's user type; none: skipped)
// Each is lazy, so the order of the other registrations does not matter; a type already
// registered is left as it is.
//
//   registerNavigationDependencies({.captureFromUri = [](const std::string& uri) { ... }});
//
// Threading: UI loop only.
#include <functional>
#include <string>

#include "lib/model/enums/user_types.h"

namespace plannora {

struct NavigationDependencyHooks {
  // Every link that opens the app, before it is parsed (the acquisition tracker).
  std::function<void(const std::string&)> captureFromUri;
  std::function<void(UserTypes)> setUserType;
};

void registerNavigationDependencies(NavigationDependencyHooks hooks = {});

}  // namespace plannora
