// HostOptions: the command line of plannora-host.
//   plannora-host --port N --data-dir DIR --backend URL [--build-dir DIR] [--web-dir DIR]
// --port 0 picks a free port (printed as "listening on 127.0.0.1:PORT").
#pragma once

#include <string>
#include <variant>
#include <vector>

namespace plannora::host {

struct HostOptions {
  int port = 8080;
  std::string dataDir;
  std::string backendUrl;
  std::string buildDir;  // where the widget programs were built (optional)
  std::string webDir;    // the page's files; defaults to the source tree's host/web
};

struct HostOptionsError {
  std::string message;
};

std::variant<HostOptions, HostOptionsError> parseHostOptions(const std::vector<std::string>& args);
std::string hostUsage();

}  // namespace plannora::host
