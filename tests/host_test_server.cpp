#include "host_test_server.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include "lib/services/storage_keys.h"
#include "platform/device/preferences_store.h"
#include "platform/identity/identity_assertion.h"

namespace plannora::testing {

namespace {

std::string quote(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

}  // namespace

std::string buildDir() {
  const char* dir = std::getenv("PLANNORA_BUILD_DIR");
  return dir ? dir : std::filesystem::current_path().string();
}

std::string programsDir() {
  const char* dir = std::getenv("PLANNORA_PROGRAMS_DIR");
  return dir && *dir ? std::string(dir) : buildDir();
}

std::string hostBinary() { return programsDir() + "/host/plannora-host"; }

// What a started program prints, read as it comes: a pipe nobody reads fills up, and the program
// then stops at its next line. The last part is kept for a report; with `echo`, all of it is also
// written there as it comes (a program's errors still reach the test's log). It notes whether a
// sanitizer reported an error, and whether it reported leaks.
class ProgramOutput {
 public:
  explicit ProgramOutput(FILE* pipe, FILE* echo = nullptr) : pipe_(pipe), echo_(echo), reader_([this] { readToEnd(); }) {}
  ProgramOutput(const ProgramOutput&) = delete;
  ProgramOutput& operator=(const ProgramOutput&) = delete;
  ~ProgramOutput() { finish(); }
  // Once the program has ended (its end of the pipe is closed, so the reader stops): what it
  // printed last.
  std::string finish() {
    if (reader_.joinable()) reader_.join();
    if (pipe_) {
      std::fclose(pipe_);
      pipe_ = nullptr;
    }
    return last_;
  }
  // After finish(): a sanitizer's report of an error (memory, undefined behaviour, a deadly
  // signal), and one of leaks.
  bool reportedAnError() const { return error_; }
  bool reportedLeaks() const { return leaks_; }

 private:
  static constexpr std::size_t kKept = 16 * 1024;
  static constexpr std::size_t kOverlap = 64;  // a marker may straddle two reads
  void readToEnd() {
    char buf[4096];
    std::size_t n;
    std::string seen;
    while ((n = std::fread(buf, 1, sizeof buf, pipe_)) > 0) {
      if (echo_) {
        std::fwrite(buf, 1, n, echo_);
        std::fflush(echo_);
      }
      last_.append(buf, n);
      if (last_.size() > kKept) last_.erase(0, last_.size() - kKept);
      seen.append(buf, n);
      for (const char* marker : {"ERROR: AddressSanitizer", "runtime error:", "DEADLYSIGNAL", "ERROR: ThreadSanitizer"})
        error_ = error_ || seen.find(marker) != std::string::npos;
      leaks_ = leaks_ || seen.find("ERROR: LeakSanitizer") != std::string::npos;
      if (seen.size() > kOverlap) seen.erase(0, seen.size() - kOverlap);
    }
  }
  FILE* pipe_;
  FILE* echo_;
  std::string last_;
  bool error_ = false;
  bool leaks_ = false;
  std::thread reader_;  // last: starts once the rest is in place
};

namespace {

// A started program's two outputs, read as they come.
struct StartedProgram {
  std::unique_ptr<ProgramOutput> output;  // stdout after "listening"
  std::unique_ptr<ProgramOutput> errors;  // stderr, also written to the test's
};

// Starts `binary` with `args` (stdout and stderr to pipes) and reads its "listening on
// 127.0.0.1:PORT" line. `printed` (when given) receives the lines the program printed before it
// listened.
StartedProgram startListening(const std::string& binary, std::vector<std::string> args, int& pid, int& port,
                              std::string* printed = nullptr) {
  int out[2], err[2];
  if (pipe(out) != 0) throw std::runtime_error("pipe failed");
  if (pipe(err) != 0) throw std::runtime_error("pipe failed");
  pid = fork();
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    dup2(err[1], STDERR_FILENO);
    for (int fd : {out[0], out[1], err[0], err[1]}) close(fd);
    std::vector<char*> argv{const_cast<char*>(binary.c_str())};
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(binary.c_str(), argv.data());
    _exit(127);
  }
  close(out[1]);
  close(err[1]);
  StartedProgram started;
  started.errors = std::make_unique<ProgramOutput>(fdopen(err[0], "r"), stderr);
  FILE* f = fdopen(out[0], "r");
  char line[256];
  port = 0;
  while (f && std::fgets(line, sizeof line, f)) {
    if (std::sscanf(line, "listening on 127.0.0.1:%d", &port) == 1) break;
    if (printed) *printed += line;
  }
  if (port == 0) {
    if (f) fclose(f);
    throw std::runtime_error(binary + " did not start");
  }
  started.output = std::make_unique<ProgramOutput>(f);
  return started;
}

// SIGTERM, then the exit status: 0 for a clean exit, else the status, or 128 plus the signal that
// ended it; -1 when there was nothing to stop.
int stopProgram(int& pid) {
  if (pid <= 0) return -1;
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  pid = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Stops `pid` and fails the running test when it ended badly: killed by a signal, a sanitizer's
// error, or an exit status other than the one of leaks alone. Leaks left at shutdown are reported
// on the test's log by the sanitizer without failing it.
void stopExpectingACleanExit(const char* name, int& pid, ProgramOutput& output, ProgramOutput& errors) {
  const int status = stopProgram(pid);
  const std::string last = output.finish();
  const std::string lastErrors = errors.finish();
  const bool leaksAlone = errors.reportedLeaks() && !errors.reportedAnError();
  if (status >= 128 || errors.reportedAnError() || (status > 0 && !leaksAlone))
    ADD_FAILURE() << name << " ended with status " << status << " when stopped; it printed last:\n"
                  << last << "\nand on its error output:\n" << lastErrors;
}

std::string freshDir(const char* name) {
  std::string pattern = std::string("/tmp/") + name + "-XXXXXX";
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

// One identity key for every backend and host this test program starts, as the run command
// gives both of its programs one; the folder goes with the program.
struct SharedIdentityKey {
  std::string dir = freshDir("plannora-identity-key");
  std::string file = dir + "/identity.key";
  SharedIdentityKey() { std::ofstream(file) << newIdentityKeyHex() << "\n"; }
  ~SharedIdentityKey() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

const std::string& identityKeyFile() {
  static const SharedIdentityKey key;
  return key.file;
}

}  // namespace

std::string backendBinary() { return programsDir() + "/backend/plannora-backend"; }

BackendProcess::BackendProcess(bool testHooks) : dir_(freshDir("plannora-backend-test")) {
  std::string printed;
  // The walks serve their calendar feeds on 127.0.0.1, which the backend takes only when allowed.
  std::vector<std::string> args{"--port", "0", "--db", dir_ + "/backend.sqlite", "--seed", "demo", "--ical-loopback",
                                "--identity-key-file", identityKeyFile()};
  if (testHooks) args.push_back("--test-hooks");
  StartedProgram started = startListening(backendBinary(), std::move(args), pid_, port_, &printed);
  output_ = std::move(started.output);
  errors_ = std::move(started.errors);
  char email[128] = {}, password[128] = {};
  if (auto at = printed.find("demo account: "); at != std::string::npos &&
      std::sscanf(printed.c_str() + at, "demo account: %127s / %127s", email, password) == 2) {
    demoEmail_ = email;
    demoPassword_ = password;
  }
  if (auto at = printed.find("demo parent: "); at != std::string::npos &&
      std::sscanf(printed.c_str() + at, "demo parent: %127s / %127s", email, password) == 2) {
    demoParentEmail_ = email;
    demoParentPassword_ = password;
  }
}

BackendProcess::~BackendProcess() {
  stopExpectingACleanExit("the backend", pid_, *output_, *errors_);
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

void answerConsent(const std::string& dataDir) {
  auto prefs = PreferencesStore::open(std::filesystem::path(dataDir) / "preferences.sqlite");
  if (!prefs) throw std::runtime_error("the test phone's preferences cannot be opened");
  for (std::string_view key : {storage_keys::kConsentPrivacyScreenShown, storage_keys::kConsentGdprGiven,
                               storage_keys::kConsentGdprResponded, storage_keys::kConsentAttResponded})
    if (!(*prefs)->setBool(key, true)) throw std::runtime_error("the test phone's consent cannot be stored");
}

std::function<void(const std::string&)> phoneIn(std::string theme, PhoneSetup setup) {
  return [theme = std::move(theme), setup](const std::string& dataDir) {
    auto prefs = PreferencesStore::open(std::filesystem::path(dataDir) / "preferences.sqlite");
    if (!prefs) throw std::runtime_error("the test phone's preferences cannot be opened");
    if (setup.usedBefore && !(*prefs)->setBool(storage_keys::kFirstRun, false))
      throw std::runtime_error("the test phone's first-run flag cannot be stored");
    if (!(*prefs)->setString(storage_keys::kTheme, theme)) throw std::runtime_error("the test phone's theme cannot be stored");
    if (setup.notificationsAllowed)
      std::ofstream(std::filesystem::path(dataDir) / "permissions.json") << R"({"notification": "granted"})";
  };
}

HostProcess::HostProcess(const HostProcessOptions& options) : dir_(freshDir("plannora-host-test")) {
  std::filesystem::create_directories(dataDir());
  for (const auto& [name, contents] : options.dataFiles) std::ofstream(dataDir() + "/" + name) << contents;
  if (options.consentAnswered) answerConsent(dataDir());
  if (options.prepareDataDir) options.prepareDataDir(dataDir());
  std::vector<std::string> args{"--port", "0", "--data-dir", dataDir(), "--backend", options.backendUrl,
                                "--flavour", options.flavour, "--identity-key-file", identityKeyFile()};
  if (options.testHooks) args.push_back("--test-hooks");
  StartedProgram started = startListening(hostBinary(), args, pid_, port_);
  output_ = std::move(started.output);
  errors_ = std::move(started.errors);
}

int HostProcess::stop() {
  const int status = stopProgram(pid_);
  output_->finish();
  errors_->finish();
  return status;
}

HostProcess::~HostProcess() {
  stopExpectingACleanExit("the host", pid_, *output_, *errors_);
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

CommandResult runBrowserScript(const std::string& script, const std::vector<std::string>& args, const ScriptEnv& env) {
  std::string command;
  for (const auto& [name, value] : env) command += name + "=" + quote(value) + " ";
  command += "node " + quote(std::string(PLANNORA_SOURCE_DIR) + "/tests/browser/" + script);
  for (const auto& a : args) command += " " + quote(a);
  command += " 2>&1";
  CommandResult result;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return result;
  char buf[4096];
  std::size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) result.output.append(buf, n);
  int status = pclose(p);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

std::string lastJsonLine(const std::string& output) {
  std::istringstream in(output);
  std::string line, last;
  while (std::getline(in, line))
    if (line.starts_with("{") && line.ends_with("}")) last = line;
  return last;
}

}  // namespace plannora::testing
