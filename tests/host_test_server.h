#pragma once
// Starts the real plannora-host (and, for the walks that need data, plannora-backend with the
// demo seed) on free loopback ports with fresh data folders, and runs the browser scripts of
// tests/browser with node. The processes end with their fixtures; one that ends badly then (a
// crash, a sanitizer's error; leaks at shutdown are only reported) fails the test that started it.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace plannora::testing {

class ProgramOutput;

// The backend with the demo seed (its account: demo credentials printed by the backend); with
// testHooks it also serves /__test/* (the outbox of mailed codes among them).
class BackendProcess {
 public:
  explicit BackendProcess(bool testHooks = false);
  ~BackendProcess();
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  int port() const { return port_; }
  // The demo account's e-mail and the password this run gave it.
  const std::string& demoEmail() const { return demoEmail_; }
  const std::string& demoPassword() const { return demoPassword_; }
  // The demo parent (linked to the demo student) and its password.
  const std::string& demoParentEmail() const { return demoParentEmail_; }
  const std::string& demoParentPassword() const { return demoParentPassword_; }

 private:
  int pid_ = -1;
  int port_ = 0;
  std::string dir_;
  std::unique_ptr<ProgramOutput> output_, errors_;
  std::string demoEmail_, demoPassword_;
  std::string demoParentEmail_, demoParentPassword_;
};

// How a test phone was used before the host starts on it.
struct PhoneSetup {
  // The app ran on it before (its first-run flag cleared); false: a phone fresh from the box.
  bool usedBefore = true;
  // Its owner allowed notifications when the app asked (without switching any reminder on).
  bool notificationsAllowed = false;
};

// A HostProcessOptions::prepareDataDir for a phone set to the given theme ("light" or "dark").
std::function<void(const std::string& dataDir)> phoneIn(std::string theme, PhoneSetup setup = {});

// Stores the consent flags of a phone whose questions were answered outside the GDPR region, in
// the data folder a host is started with (HostProcess does it unless told otherwise).
void answerConsent(const std::string& dataDir);

struct HostProcessOptions {
  // No backend is needed to show the first screens; the address is only displayed.
  std::string backendUrl = "http://127.0.0.1:9";
  std::string flavour = "development";
  // Files written into the data folder before the host starts (name -> contents), e.g. the
  // host's sdk_settings.json or remote_config.json.
  std::map<std::string, std::string> dataFiles;
  // Runs on the data folder before the host starts (to put stores in place).
  std::function<void(const std::string& dataDir)> prepareDataDir;
  // Starts the host with --test-hooks (the page may move the App's clock ahead).
  bool testHooks = false;
  // A phone whose consent questions were answered before (outside the GDPR region), so the
  // launch goes straight on; false: the first start asks them.
  bool consentAnswered = true;
};

class HostProcess {
 public:
  HostProcess() : HostProcess(HostProcessOptions{}) {}
  explicit HostProcess(const HostProcessOptions& options);
  ~HostProcess();
  int port() const { return port_; }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
  // The host's --data-dir (the App's stores live there).
  std::string dataDir() const { return dir_ + "/data"; }
  // Asks the host to stop (SIGTERM) and waits: its exit status (0: a clean exit), or 128 plus
  // the signal that ended it, or -1 when it had already been stopped.
  int stop();

 private:
  int pid_ = -1;
  int port_ = 0;
  std::string dir_;
  std::unique_ptr<ProgramOutput> output_, errors_;
};

struct CommandResult {
  int exitCode = -1;
  std::string output;  // stdout and stderr together
};

// Variables set for one script only (name, value).
using ScriptEnv = std::vector<std::pair<std::string, std::string>>;

// Runs `node tests/browser/<script> <args...>` (arguments are quoted for the shell), with `env`
// added to the script's environment.
CommandResult runBrowserScript(const std::string& script, const std::vector<std::string>& args,
                               const ScriptEnv& env = {});
// The build folder (PLANNORA_BUILD_DIR, set by CTest) or the current directory.
std::string buildDir();
// The folder of the programs the cross-process tests start: PLANNORA_PROGRAMS_DIR when set (the
// run command's optimised build), otherwise buildDir() (the test build).
std::string programsDir();
// programsDir()/host/plannora-host
std::string hostBinary();
// programsDir()/backend/plannora-backend
std::string backendBinary();
// The last line of `output` that parses as a JSON object, as text ("" when none).
std::string lastJsonLine(const std::string& output);

}  // namespace plannora::testing
