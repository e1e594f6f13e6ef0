// HostOptions: the command line of plannora-host.
//   plannora-host --port N --data-dir DIR --backend URL [--flavour development|production]
//                 [--build-dir DIR] [--web-dir DIR] [--test-hooks] [--identity-key-file FILE]
//   plannora-host --background TASK --data-dir DIR --backend URL [--input JSON]
//   plannora-host --help
// --background runs one of the App's background tasks in this process (no page, no screen)
// over the same data folder as the running app, and exits. --test-hooks (for tests only) lets
// the page move the App's clock ahead, so a walk need not wait for timers in real time.
// --identity-key-file names the key the page's Google and Apple account chooser signs with (the
// backend is given the same). --port 0 picks a free port (printed as "listening on 127.0.0.1:PORT"); --help anywhere asks
// for the usage (printed on stdout, exit 0) and nothing else.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "platform/ui/host_bridge.h"

namespace plannora::host {

struct HostOptions {
  int port = 8080;
  std::string dataDir;
  std::string backendUrl;
  std::string buildDir;  // where the widget programs were built (optional)
  std::string webDir;    // the page's files; defaults to the source tree's host/web
  HostFlavour flavour = HostFlavour::development;
  std::string backgroundTask;  // non-empty: run this background task and exit
  std::string backgroundInput;  // the task's input (JSON text), "" for none
  bool testHooks = false;       // serve POST /__test/advance-clock
  std::string identityKeyFile;  // "" : the account chooser signs nothing
};

// The command line asked for the usage.
struct HostHelpRequested {};

struct HostOptionsError {
  std::string message;
};

std::variant<HostOptions, HostHelpRequested, HostOptionsError> parseHostOptions(const std::vector<std::string>& args);
std::string hostUsage();

}  // namespace plannora::host
