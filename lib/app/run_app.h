#pragma once
// Entry point of the App library: the host calls runApp on its loop thread; it builds the app,
// runs the host's loop until the host stops, tears the app down and returns the exit code.
#include "platform/ui/host_bridge.h"

namespace plannora {
int runApp(HostBridge& host);
}  // namespace plannora
