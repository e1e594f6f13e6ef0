#pragma once
// Entry point of the App library: the host loads the library and calls runApp.
namespace plannora {
class HostBridge;
int runApp(HostBridge& host);
}  // namespace plannora
