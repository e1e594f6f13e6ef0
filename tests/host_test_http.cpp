/*
 * Speaks HTTP/1.1 by hand over loopback sockets and runs other programs while collecting what they
 * print. A plain request goes from its head through one connection and is read until the server
 * closes it. An event stream keeps its connection open instead: bytes gather in a buffer, are cut
 * into events, and keep a copy of the page's HTML up to date. Sockets and program pipes share one
 * bounded read, so a silent peer ends in a timeout.
 */
#include "host_test_http.h"

#include <boost/json/parse.hpp>

#include "platform/ui/testing/page_patch.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>
#include <utility>

namespace plannora::testing {

namespace {

using Clock = std::chrono::steady_clock;

int connectLoopback(int port) {
  // SOCK_CLOEXEC keeps this connection out of the programs the tests start; a copy held there
  // would keep it open after the test closes its own.
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

bool sendAll(int fd, const std::string& data) {
  std::size_t sent = 0;
  while (sent < data.size()) {
    // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a connection the
    // peer has closed into an error return, where SIGPIPE would end the whole test program.
    ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

// Appends what arrives before `until`; false on timeout, true with `closed` set at the end.
bool readSome(int fd, std::string& into, Clock::time_point until, bool& closed) {
  // `until` is a point in time, not a duration, so a caller that loops with the same value spends
  // one budget over all its reads, however slowly the bytes trickle in.
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
  if (left <= 0) return false;
  pollfd p{fd, POLLIN, 0};
  if (::poll(&p, 1, static_cast<int>(left)) <= 0) return false;
  char buf[8192];
  ssize_t n = ::read(fd, buf, sizeof buf);  // sockets and pipes alike
  if (n <= 0) {
    closed = true;
    return true;
  }
  into.append(buf, static_cast<std::size_t>(n));
  return true;
}

// Leaves the head open: the caller adds its own headers and the blank line that ends it.
std::string requestHead(int port, const std::string& method, const std::string& path) {
  return method + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\n";
}

HttpReply roundTrip(int port, const std::string& request) {
  HttpReply reply;
  int fd = connectLoopback(port);
  if (fd < 0) return reply;
  std::string raw;
  bool closed = false;
  auto until = Clock::now() + kAnswerDeadline;
  if (sendAll(fd, request))
    while (!closed && readSome(fd, raw, until, closed)) {
    }
  ::close(fd);
  // Only an answer ended by the server's close counts as whole, which is why both callers send
  // "Connection: close". After a timeout or a failed send the status stays 0.
  if (!closed) return reply;
  auto end = raw.find("\r\n\r\n");
  if (end == std::string::npos || std::sscanf(raw.c_str(), "HTTP/1.1 %d", &reply.status) != 1) return reply;
  reply.head = raw.substr(0, end);
  reply.body = raw.substr(end + 4);
  return reply;
}

}  // namespace

HttpReply httpRequest(int port, const std::string& method, const std::string& path, const std::string& body,
                      const std::string& contentType) {
  std::string request = requestHead(port, method, path) + "Connection: close\r\n";
  // A POST with an empty body still declares its length, as "Content-Length: 0"; a GET without a
  // body sends neither header.
  if (!body.empty() || method == "POST")
    request += "Content-Type: " + contentType + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n";
  return roundTrip(port, request + "\r\n" + body);
}

HttpReply httpPostHeadOnly(int port, const std::string& path, const std::string& contentType,
                           std::size_t declaredLength) {
  return roundTrip(port, requestHead(port, "POST", path) + "Connection: close\r\nContent-Type: " + contentType +
                            "\r\nContent-Length: " + std::to_string(declaredLength) + "\r\n\r\n");
}

EventStreamClient::EventStreamClient(int port) : fd_(connectLoopback(port)) {
  if (fd_ < 0 || !sendAll(fd_, requestHead(port, "GET", "/events") + "Accept: text/event-stream\r\n\r\n"))
    throw std::runtime_error("cannot open an event stream on port " + std::to_string(port));
}

EventStreamClient::~EventStreamClient() {
  if (fd_ >= 0) ::close(fd_);
}

// The moved-from client is left with -1, so its destructor does not close the connection that now
// belongs to the new one, for example when a vector of streams grows.
EventStreamClient::EventStreamClient(EventStreamClient&& other) noexcept
    : screen_(std::move(other.screen_)), fd_(std::exchange(other.fd_, -1)), buffer_(std::move(other.buffer_)),
      headerSeen_(other.headerSeen_) {}

bool EventStreamClient::readMore() {
  bool closed = false;
  return readSome(fd_, buffer_, Clock::now() + kAnswerDeadline, closed) && !closed;
}

std::pair<std::string, std::string> EventStreamClient::nextEvent() {
  for (;;) {
    if (!headerSeen_) {
      if (auto end = buffer_.find("\r\n\r\n"); end != std::string::npos) {
        // The refused answer stays in the buffer and headerSeen_ stays false, so later calls give
        // the same empty result.
        if (!buffer_.starts_with("HTTP/1.1 200")) return {};
        buffer_.erase(0, end + 4);
        headerSeen_ = true;
      }
    }
    if (headerSeen_) {
      // Events end with a blank line; comments (keep-alive) are skipped.
      for (std::size_t end; (end = buffer_.find("\n\n")) != std::string::npos;) {
        // One read may bring several events or part of one. From "event: screen\ndata:
        // {}\n\nevent: pa" the first event is cut out, and "event: pa" waits for the next read.
        std::string event = buffer_.substr(0, end);
        buffer_.erase(0, end + 2);
        // (Searched, not matched at the start: a chunked stream puts chunk sizes in between.)
        for (const char* name : {"screen", "patch"}) {
          const std::string prefix = std::string("event: ") + name + "\ndata: ";
          if (auto at = event.find(prefix); at != std::string::npos) return {name, event.substr(at + prefix.size())};
        }
      }
    }
    if (!readMore()) return {};
  }
}

std::string EventStreamClient::nextScreen() {
  for (;;) {
    auto [name, data] = nextEvent();
    // Patches skipped on the way are not applied to screen_; a whole screen replaces it anyway,
    // and later patches build on that.
    if (name == "screen") screen_ = std::string(boost::json::parse(data).at("html").as_string());
    if (name.empty() || name == "screen") return data;
  }
}

std::string EventStreamClient::nextFrame() {
  auto [name, data] = nextEvent();
  if (name.empty()) return "";
  const boost::json::object frame = boost::json::parse(data).as_object();
  if (name == "screen") {
    screen_ = std::string(frame.at("html").as_string());
    return screen_;
  }
  // The loop alters screen_ as it goes, so references are resolved against this copy from before
  // the frame, not against a half-changed page.
  const std::string before = screen_;  // what references to kept elements name
  for (const boost::json::value& change : frame.at("changed").as_array()) {
    const boost::json::array& c = change.as_array();
    std::string html(c.at(1).as_string());
    if (!ui::resolveKeptElements(html, before)) return "";
    // A change of two entries, target and HTML, replaces the whole element; a third entry means
    // that only its opening tag is replaced and its content stays.
    const bool applied = c.size() > 2 ? ui::replacePageOpeningTag(screen_, c.at(0).as_string(), html)
                                      : ui::replacePageElement(screen_, c.at(0).as_string(), html);
    if (!applied) return "";
  }
  return screen_;
}

bool EventStreamClient::waitForClose() {
  bool closed = false;
  // One deadline covers the whole wait, so a server that keeps sending events cannot prolong it.
  auto until = Clock::now() + kAnswerDeadline;
  while (!closed && readSome(fd_, buffer_, until, closed)) {
  }
  return closed;
}

ProgramRun runProgram(const std::string& program, const std::vector<std::string>& args, const std::string& killWhen,
                      std::chrono::seconds deadline) {
  int out[2];
  // Both pipe ends close themselves at exec, while the copies dup2 makes on stdout and stderr stay
  // open. The pipe therefore reaches its end once the program, and whatever inherited its output,
  // is gone.
  if (::pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(out[1], STDOUT_FILENO);
    ::dup2(out[1], STDERR_FILENO);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    // Reached only when execv fails. _exit skips the exit handlers and stream buffers copied from
    // the test program.
    _exit(127);
  }
  ::close(out[1]);
  ProgramRun run;
  bool closed = false;
  auto until = Clock::now() + deadline;
  while (!closed) {
    if (!readSome(out[0], run.output, until, closed)) break;  // deadline
    // Searches all output so far, so a text split over two reads is still found.
    if (!killWhen.empty() && run.output.find(killWhen) != std::string::npos) break;
  }
  if (!closed) {
    ::kill(pid, SIGTERM);
    run.killed = true;
  }
  ::close(out[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A program that catches SIGTERM and exits by itself keeps its own exit code here, with `killed`
  // set as well.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

BusyPort::BusyPort() {
  fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  // The port in addr is still 0, so bind lets the system pick a free one, and getsockname then
  // reads back which it was.
  if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd_, 8) != 0 ||
      ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
    throw std::runtime_error("cannot hold a loopback port");
  port_ = ntohs(addr.sin_port);
}

BusyPort::~BusyPort() {
  if (fd_ >= 0) ::close(fd_);
}

int freeLoopbackPort() {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
    throw std::runtime_error("no free loopback port");
  ::close(fd);
  return ntohs(addr.sin_port);
}

}  // namespace plannora::testing
