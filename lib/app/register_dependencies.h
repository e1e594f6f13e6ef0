#pragma once
// registerDependencies: the app-wide registrations made once at start-up, in the locator `sl()`:
// the notifiers, the stores and the preference service, the HTTP stack with its session
// interceptor, the global data sources, repository and use cases, the managers (remote
// configuration, analytics, consent), the platform stand-ins and AppCubit.
//
// App-wide registrations live for the process; nothing unregisters them (tests call
// sl().reset()). Every type is a lazy singleton unless the registration list says eager.
//
// Threading: the loop (start-up).
//
// Example:
//   co_await registerDependencies(platform);
//   auto repository = sl().get<IGlobalRepository>();
#include <memory>

#include "lib/app/app_platform.h"

namespace plannora {

Task<void> registerDependencies(std::shared_ptr<AppPlatform> platform);

// The parts, in the order registerDependencies runs them.
void initializeDependencies(const std::shared_ptr<AppPlatform>& platform);
void registerGlobalDependencies();
void initializeAppCubit();

}  // namespace plannora
