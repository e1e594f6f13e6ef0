#pragma once
// runMain: the app's start-up, in this order, inside a guarded zone whose uncaught errors go to
// the crash reporter as non-fatal errors:
//
//   1-2  wait for the outside services, at most 20 seconds (a time-out shows the fallback app,
//        whose "Try again" runs start-up again from here)
//   3    enable crash collection
//   4    open the home-screen widgets' app-group store
//   5    portrait orientations only
//   6    load the flavour's environment file (a missing key stops start-up, logged and reported)
//   7    registerDependencies
//   9    the app version; 10 the HTTP cache cleared when the version changed
//   11-12 keychain hygiene (the first run of an install wipes what an earlier one left)
//   13   the link that opened the app, at most half a second
//   14   the app language; 15 production silences debug lines
//   16   background start-up work, not awaited (widgets, analytics triggers, time zone)
//   18   the root widget on screen
//
// Lifetime: runs once per start; the platform is shared with what start-up registers.
// Threading: the loop.
//
// Example:
//   startApp(platform);     // spawns runMain in the guarded zone
#include <memory>

#include "lib/app/app_platform.h"

namespace plannora {

// Spawns runMain on the platform's loop, after installing the guarded zone's crash handler.
void startApp(std::shared_ptr<AppPlatform> platform);
Task<void> runMain(std::shared_ptr<AppPlatform> platform);

// Ends what start-up registered, when the host stops: breaks the HTTP client's cycle with its
// session interceptor and empties the locator.
void shutdownApp();

// The background start-up work (step 16); returns at once.
void initializeBackgroundServices(std::shared_ptr<AppPlatform> platform);

}  // namespace plannora
