#pragma once
// Starts the real plannora-host on a free loopback port with a fresh data folder, and runs the
// browser scripts of tests/browser with node. The host process ends with the fixture.
#include <string>
#include <vector>

namespace plannora::testing {

class HostProcess {
 public:
  HostProcess();
  ~HostProcess();
  int port() const { return port_; }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
  // The host's --data-dir (the App's stores live there).
  std::string dataDir() const { return dir_ + "/data"; }

 private:
  int pid_ = -1;
  int port_ = 0;
  std::string dir_;
};

struct CommandResult {
  int exitCode = -1;
  std::string output;  // stdout and stderr together
};

// Runs `node tests/browser/<script> <args...>` (arguments are quoted for the shell).
CommandResult runBrowserScript(const std::string& script, const std::vector<std::string>& args);
// The build folder (PLANNORA_BUILD_DIR, set by CTest) or the current directory.
std::string buildDir();
// buildDir()/host/plannora-host
std::string hostBinary();
// The last line of `output` that parses as a JSON object, as text ("" when none).
std::string lastJsonLine(const std::string& output);

}  // namespace plannora::testing
