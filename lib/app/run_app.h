#pragma once
// Entry point of the App library: the host calls runApp on its loop thread; it builds the app,
// runs the host's loop until the host stops, tears the app down and returns the exit code.
// `clock` is the clock the App's loop runs on while it lives; null: the system's (a host with
// its test hooks gives one it can move ahead). A clock given is left installed on return (the
// host uninstalls it once its loop is gone); the system's is uninstalled.
#include <memory>

#include "platform/core/clock.h"
#include "platform/ui/host_bridge.h"

namespace plannora {
int runApp(HostBridge& host, std::shared_ptr<Clock> clock = nullptr);
}  // namespace plannora
