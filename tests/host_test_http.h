#pragma once
// Plain loopback HTTP for the host's cross-process tests: one request per connection, raw
// sockets, every wait bounded (a fault fails the test instead of hanging it).
#include <chrono>
#include <string>
#include <vector>

namespace plannora::testing {

constexpr auto kAnswerDeadline = std::chrono::seconds(10);

struct HttpReply {
  int status = 0;  // 0: no answer before the deadline, or the connection failed
  std::string head;
  std::string body;
};

// Sends `method path` with Host 127.0.0.1:port (and the body as JSON when given) and reads the
// whole answer (the connection is closed after it).
HttpReply httpRequest(int port, const std::string& method, const std::string& path, const std::string& body = "",
                      const std::string& contentType = "application/json");
// Sends only the head of a POST that declares a body of `declaredLength` bytes, and reads what
// the server answers to that (a refusal comes before the body).
HttpReply httpPostHeadOnly(int port, const std::string& path, const std::string& contentType,
                           std::size_t declaredLength);
inline HttpReply httpGet(int port, const std::string& path) { return httpRequest(port, "GET", path); }

// An open GET /events connection, closed with the object.
class EventStreamClient {
 public:
  explicit EventStreamClient(int port);
  ~EventStreamClient();
  EventStreamClient(EventStreamClient&& other) noexcept;
  EventStreamClient(const EventStreamClient&) = delete;
  EventStreamClient& operator=(const EventStreamClient&) = delete;
  EventStreamClient& operator=(EventStreamClient&&) = delete;

  // The data of the next "screen" event (a whole screen, its JSON), skipping the frames that
  // come as changes; "" when none came before the deadline or the stream ended.
  std::string nextScreen();
  // The screen's HTML after the next frame, whole or changes (applied as the page applies
  // them to the screen it has); "" when none came before the deadline, the stream ended, or a
  // change did not fit the screen.
  std::string nextFrame();
  // True when the server closed the stream (read 0) before the deadline.
  bool waitForClose();

 private:
  bool readMore();
  // The next event's name and data ({"", ""} when none came).
  std::pair<std::string, std::string> nextEvent();
  std::string screen_;  // as the page would show it
  int fd_ = -1;
  std::string buffer_;
  bool headerSeen_ = false;
};

// A program run to its end: its exit code (-1 when it was killed) and stdout+stderr. When a
// line contains `killWhen` the program is stopped with SIGTERM (it was not meant to get that
// far); every run ends within the deadline.
struct ProgramRun {
  int exitCode = -1;
  bool killed = false;
  std::string output;
};
ProgramRun runProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::string& killWhen = "", std::chrono::seconds deadline = std::chrono::seconds(60));

// A port nobody listened on a moment ago (bound to 0 and released).
int freeLoopbackPort();

// A plain listening socket on a free loopback port (no SO_REUSEPORT), as another program
// holding the port would have; closed with the object.
class BusyPort {
 public:
  BusyPort();
  ~BusyPort();
  BusyPort(const BusyPort&) = delete;
  BusyPort& operator=(const BusyPort&) = delete;
  int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

}  // namespace plannora::testing
