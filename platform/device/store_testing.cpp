/*
 * Lets a test run one store command in a second process. The parent joins the command into an
 * environment variable and starts its own executable again; in that child a static initializer
 * finds the variable, splits it, runs the command and exits before main. The command's result
 * travels back as the exit status, which the parent waits for.
 */
#include "platform/device/store_testing.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/device/app_group_store.h"
#include "platform/device/keychain_store.h"
#include "platform/device/preferences_store.h"

extern char** environ;

namespace plannora::testing {
namespace {

constexpr const char* kChildVariable = "PLANNORA_STORE_CHILD";
constexpr char kSeparator = '\x1f';

// Exit codes: 0 for success, 1 for a value that differs, 2 for an unknown command or wrong number
// of arguments, 3 when the store did not open, 4 when the write failed.
int runCommand(const std::vector<std::string>& c) {
  if (c.empty()) return 2;
  const std::string& name = c[0];
  if (name == "prefs-set" && c.size() == 5) {
    auto prefs = PreferencesStore::open(c[1]);
    if (!prefs) return 3;
    // Starts as the string alternative, so a type name not matched below is stored as a string.
    // For bool, any text but "true" means false.
    StoreValue value = c[4];
    if (c[3] == "bool") value = c[4] == "true";
    if (c[3] == "int") value = std::int64_t{std::stoll(c[4])};
    if (c[3] == "double") value = std::stod(c[4]);
    return (*prefs)->set(c[2], value) ? 0 : 4;
  }
  if (name == "prefs-expect" && c.size() == 4) {
    auto prefs = PreferencesStore::open(c[1]);
    if (!prefs) return 3;
    return (*prefs)->getString(c[2]) == c[3] ? 0 : 1;
  }
  if (name == "keychain-write" && c.size() == 4) {
    auto keychain = KeychainStore::open(c[1]);
    if (!keychain) return 3;
    return (*keychain)->write(c[2], c[3]) ? 0 : 4;
  }
  if (name == "appgroup-set" && c.size() == 5) {
    auto suite = AppGroupStore::open(c[1], c[2]);
    if (!suite) return 3;
    return (*suite)->setString(c[3], c[4]) ? 0 : 4;
  }
  if (name == "appgroup-reload" && c.size() == 4) {
    auto suite = AppGroupStore::open(c[1], c[2]);
    if (!suite) return 3;
    auto done = c[3] == "*" ? (*suite)->reloadAllTimelines() : (*suite)->reloadTimelines(c[3]);
    return done ? 0 : 4;
  }
  return 2;
}

std::vector<std::string> split(std::string_view text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    std::size_t end = text.find(kSeparator, start);
    // On the last part end is npos, and substr cuts the oversized length to what remains. Empty
    // parts are kept, so an empty argument still counts towards the sizes runCommand checks.
    parts.emplace_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// In the child, runs the command before the test framework starts and leaves at once.
[[maybe_unused]] const bool kRanAsChild = [] {
  const char* spec = std::getenv(kChildVariable);
  if (spec == nullptr) return false;
  // _Exit skips static destructors and exit handlers, which suits a process whose other statics
  // may not be constructed yet. The store itself was already released when runCommand returned.
  std::_Exit(runCommand(split(spec)));
}();

}  // namespace

int runInChildProcess(const std::vector<std::string>& command) {
  std::string spec;
  for (std::size_t i = 0; i < command.size(); ++i) {
    if (i > 0) spec += kSeparator;
    spec += command[i];
  }
  std::string variable = std::string(kChildVariable) + "=" + spec;
  std::vector<char*> env;
  for (char** e = environ; *e != nullptr; ++e) {
    // An inherited copy of the variable is left out, so the child's getenv can find only the one
    // added below.
    if (std::strncmp(*e, kChildVariable, std::strlen(kChildVariable)) != 0) env.push_back(*e);
  }
  // env holds bare pointers, so variable must stay alive and unchanged until the spawn.
  env.push_back(variable.data());
  env.push_back(nullptr);
  char arg0[] = "store-child";
  char* argv[] = {arg0, nullptr};

  pid_t pid = 0;
  if (::posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv, env.data()) != 0) return -1;
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return -1;
  // A child ended by a signal has no exit status and gives -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace plannora::testing
