#include "host_test_server.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <vector>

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

std::string hostBinary() { return buildDir() + "/host/plannora-host"; }

HostProcess::HostProcess() {
  char pattern[] = "/tmp/plannora-host-test-XXXXXX";
  if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
  dir_ = pattern;
  std::string binary = hostBinary();
  int out[2];
  if (pipe(out) != 0) throw std::runtime_error("pipe failed");
  pid_ = fork();
  if (pid_ == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    // No backend is needed to show the placeholder home; the address is only displayed.
    execl(binary.c_str(), binary.c_str(), "--port", "0", "--data-dir", dataDir().c_str(), "--backend",
          "http://127.0.0.1:9", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  FILE* f = fdopen(out[0], "r");
  char line[256];
  while (f && std::fgets(line, sizeof line, f)) {
    int port = 0;
    if (std::sscanf(line, "listening on 127.0.0.1:%d", &port) == 1) {
      port_ = port;
      break;
    }
  }
  // Keep the pipe open (the host may print more); it closes when the fixture ends.
  if (port_ == 0) {
    if (f) fclose(f);
    throw std::runtime_error("plannora-host did not start: " + binary);
  }
}

HostProcess::~HostProcess() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

CommandResult runBrowserScript(const std::string& script, const std::vector<std::string>& args) {
  std::string command = "node " + quote(std::string(PLANNORA_SOURCE_DIR) + "/tests/browser/" + script);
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
