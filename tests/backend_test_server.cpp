/*
 * Runs the real backend as a child process and talks to it over loopback, through an HTTP client
 * or, where a test needs control over the bytes, a plain socket. The constructor creates a
 * temporary directory for the database, forks, and reads the child's output until it announces its
 * port, which later requests use. Sign-up and clock changes go through the backend's own test
 * routes. `stop` ends and reaps the child; a test may call it early, and the destructor then only
 * has the directory left to remove.
 */
#include "backend_test_server.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace plannora::testing {

namespace {
// Without the variable the path is relative to the current directory.
std::string backendBinary() {
  const char* buildDir = std::getenv("PLANNORA_BUILD_DIR");
  return std::string(buildDir ? buildDir : ".") + "/backend/plannora-backend";
}
}  // namespace

// `from` selects the local address, so a test can appear as another loopback client, such as
// 127.0.0.2. Its port stays 0, which lets the system pick one.
RawConnection::RawConnection(int port, const char* from) {
  fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  if (from) {
    sockaddr_in local{};
    local.sin_family = AF_INET;
    if (fd_ < 0 || ::inet_pton(AF_INET, from, &local.sin_addr) != 1 ||
        ::bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0)
      throw std::runtime_error(std::string("bind to ") + from);
  }
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<std::uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (fd_ < 0 || ::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0)
    throw std::runtime_error("connect to 127.0.0.1:" + std::to_string(port));
}

RawConnection::~RawConnection() { ::close(fd_); }

bool RawConnection::send(const std::string& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    // The kernel may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns writing to a
    // closed connection into an error; otherwise SIGPIPE would end the test program.
    const ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

std::string RawConnection::readUntilClosed(int waitMs, bool* closed) {
  using namespace std::chrono;
  // One deadline covers the whole read, so a peer that sends a byte now and then cannot extend the
  // wait.
  const auto until = steady_clock::now() + milliseconds(waitMs);
  std::string out;
  if (closed) *closed = false;
  for (;;) {
    const auto left = duration_cast<milliseconds>(until - steady_clock::now()).count();
    if (left <= 0) return out;
    pollfd fd{fd_, POLLIN, 0};
    // On a timeout `closed` stays false, which tells a connection still open from one that was
    // ended.
    if (::poll(&fd, 1, static_cast<int>(left)) <= 0) return out;
    char buf[4096];
    const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
    // 0 is an orderly close and a negative value an error such as a reset; both count as closed.
    if (n <= 0) {
      if (closed) *closed = true;
      return out;
    }
    out.append(buf, static_cast<std::size_t>(n));
  }
}

// "HTTP/1.1 404 Not Found" gives 404; text that does not start like this gives 0.
int statusOf(const std::string& answer) {
  int status = 0;
  return std::sscanf(answer.c_str(), "HTTP/1.1 %d", &status) == 1 ? status : 0;
}

FinishedRun BackendProcess::runToEnd(const std::string& args) {
  FinishedRun run;
  // With exec the backend replaces the shell, so the status from pclose is its own.
  FILE* out = popen(("exec '" + backendBinary() + "' " + args + " 2>&1").c_str(), "r");
  if (!out) throw std::runtime_error("popen");
  char buf[512];
  while (std::fgets(buf, sizeof buf, out)) run.output += buf;
  const int status = pclose(out);
  run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// Scans word by word: "VmRSS: 5120 kB" gives 5120. The result is -1 if the entry is not found, as
// after `stop`.
long BackendProcess::residentKiB() const {
  std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
  std::string key;
  long kib = -1;
  while (status >> key)
    if (key == "VmRSS:" && status >> kib) break;
  return kib;
}

BackendProcess::BackendProcess(const std::string& extraArgs) {
  const std::string binary = backendBinary();
  // mkdtemp writes the chosen name into this array, so it cannot be a pointer to a literal.
  char pattern[] = "/tmp/plannora-backend-test-XXXXXX";
  dir_ = mkdtemp(pattern);
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error("pipe");
  pid_ = fork();
  if (pid_ == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);  // a test that dies takes its server with it
    dup2(fds[1], STDOUT_FILENO);
    close(fds[0]);
    close(fds[1]);
    // Port 0 lets the system choose a free one, so servers can run side by side. Because of exec,
    // `pid_` is the backend itself and signals reach it, not a shell.
    std::string command = "exec '" + binary + "' --port 0 --db '" + dir_ + "/test.db' --test-hooks " + extraArgs;
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    // Reached only if the shell could not be started. _exit skips the exit handlers and buffers
    // inherited from the test program.
    _exit(127);
  }
  // If the parent kept its write end open, the loop below would never see the end of output from a
  // child that died early.
  close(fds[1]);
  FILE* out = fdopen(fds[0], "r");
  char line[512];
  while (std::fgets(line, sizeof line, out)) {
    int port = 0;
    startupOutput_ += line;
    if (std::sscanf(line, "listening on 127.0.0.1:%d", &port) == 1) {
      port_ = port;
      break;
    }
  }
  if (port_ == 0) throw std::runtime_error("backend did not start: " + binary);
  // Keep draining the child's output so it never blocks on a full pipe.
  std::thread([out] {
    // The thread holds only `out`, not the object, so it may outlive it; it finishes when the
    // child's output ends.
    char buf[512];
    while (std::fgets(buf, sizeof buf, out)) {
    }
    std::fclose(out);
  }).detach();
}

int BackendProcess::stop(int signal) {
  // kill treats 0 and -1 as whole groups of processes, so this guard matters. It also makes a
  // second call harmless, since `pid_` is reset below.
  if (pid_ <= 0) return -1;
  kill(pid_, signal);
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

BackendProcess::~BackendProcess() {
  // The backend must be gone before its database directory is removed.
  stop(SIGTERM);
  std::system(("rm -rf '" + dir_ + "'").c_str());
}

std::unique_ptr<httplib::Client> BackendProcess::client() const {
  auto c = std::make_unique<httplib::Client>("127.0.0.1", port_);
  c->set_read_timeout(30, 0);
  return c;
}

JsonReply BackendProcess::call(const std::string& method, const std::string& path, const std::string& body,
                               const std::string& token, const std::string& zone) const {
  auto c = client();
  httplib::Headers headers{{"X-Platform", "ios"}, {"Accept-Language", "en"}};
  if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
  if (!zone.empty()) headers.emplace("Time-Zone", zone);
  // Whatever is not GET, POST or PATCH is sent as DELETE; a GET drops the body.
  auto res = method == "GET"     ? c->Get(path.c_str(), headers)
             : method == "POST"  ? c->Post(path.c_str(), headers, body, "application/json")
             : method == "PATCH" ? c->Patch(path.c_str(), headers, body, "application/json")
                                 : c->Delete(path.c_str(), headers, body, "application/json");
  // Only a missing response throws; error statuses are returned to the caller. Parsing throws if
  // the body is not JSON, so file downloads need `client` instead.
  if (!res) throw std::runtime_error("request failed: " + method + " " + path);
  JsonReply reply;
  reply.status = res->status;
  reply.body = boost::json::parse(res->body);
  return reply;
}

// Verifies the address with the code from the latest mail in the test outbox. The access token
// comes first in the pair, then the refresh token.
std::pair<std::string, std::string> BackendProcess::signUp(const std::string& email, const std::string& password,
                                                          const std::string& role) const {
  auto signup = send("POST", "/auth/signup",
                     boost::json::value{{"type", "email"}, {"first_name", "Test"}, {"last_name", ""},
                                        {"email", email}, {"password", password}, {"role", role}});
  EXPECT_EQ(signup.status, 200) << boost::json::serialize(signup.body);
  auto mails = call("GET", "/__test/outbox?email=" + email);
  const auto& list = mails.data().as_array();
  if (list.empty()) throw std::runtime_error("no mail for " + email);
  const std::string code(list.back().as_object().at("code").as_string());
  auto verified = send("POST", "/auth/verify-otp/email", boost::json::value{{"otp", code}, {"email", email}});
  EXPECT_EQ(verified.status, 200);
  const auto& d = verified.data().as_object();
  return {std::string(d.at("accessToken").as_string()), std::string(d.at("refreshToken").as_string())};
}

void BackendProcess::setClock(const std::string& iso) const {
  auto r = send("POST", "/__test/clock", boost::json::value{{"now", iso}});
  EXPECT_EQ(r.status, 200);
}

}  // namespace plannora::testing
