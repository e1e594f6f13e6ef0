#pragma once
// Connection: one accepted socket of the HTTP server and the deadline its current phase must
// meet. A connection is Waiting from its start (or the end of its previous answer) until the
// headers of its next request are in; it then is Busy until the answer is written. A Waiting
// connection may be closed from another thread when the server needs its worker (reclaim);
// everything else is touched by the connection's own worker thread only. While a request's
// body comes in, the deadline follows how much of it has arrived (expectBody), so a body
// trickled a byte at a time is cut off early instead of holding its worker for the whole
// request time.
//
// Lifetime: created and destroyed by GuardedHttpServer around the serving of one socket; the
// socket is closed after the connection left the server's registry, so a reclaim never hits
// a reused descriptor.
// Threading: deadline and closeRequested on the worker thread; waitingSince and reclaim()
// from any thread under the registry's lock.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>

namespace plannora {

using SteadyTime = std::chrono::steady_clock::time_point;

struct Connection {
  explicit Connection(int socket) : socket(socket) {}

  // Waiting for a request's headers since the given time, to be in by the deadline.
  void wait(SteadyTime now, SteadyTime headersDeadline) {
    deadline = headersDeadline;
    waitingSince.store(now.time_since_epoch().count());
  }
  // The headers are in: the rest of the request and its answer must be done by the deadline.
  void serve(SteadyTime requestDeadline) {
    waitingSince.store(kNotWaiting);
    deadline = requestDeadline;
    requestDeadline_ = requestDeadline;
    bodyLeft_ = 0;
  }
  // A body of `length` bytes follows: it must arrive at `minRate` bytes a second at least,
  // after a first `grace` (the way a web server's minimum request rate works): every
  // `minRate` bytes that arrive move its deadline one second on, never past the request's.
  void expectBody(SteadyTime now, std::size_t length, std::chrono::milliseconds grace, std::size_t minRate) {
    bodyLeft_ = length;
    bodyStart_ = now + grace;
    bodyRead_ = 0;
    minRate_ = std::max<std::size_t>(1, minRate);
    updateBodyDeadline();
  }
  // `n` bytes of the current request arrived (the body's, while one is expected).
  void received(std::size_t n) {
    if (bodyLeft_ == 0) return;
    const std::size_t taken = std::min(n, bodyLeft_);
    bodyLeft_ -= taken;
    bodyRead_ += taken;
    if (bodyLeft_ == 0) deadline = requestDeadline_;
    else updateBodyDeadline();
  }
  bool isWaiting() const { return waitingSince.load() != kNotWaiting; }
  // Ends the connection from another thread: its worker wakes up to a closed socket.
  void reclaim();

  static constexpr std::int64_t kNotWaiting = INT64_MAX;
  const int socket;
  SteadyTime deadline = SteadyTime::max();
  bool closeRequested = false;  // the answer said "Connection: close"
  bool drainOnClose = true;     // read what the client still sends for a moment before closing
  std::atomic<std::int64_t> waitingSince{kNotWaiting};
  bool reclaimed = false;       // under the registry's lock
  std::string bodySender;       // the address holding one of its body slots ("" when none)

 private:
  void updateBodyDeadline() {
    const auto earned = std::chrono::milliseconds(bodyRead_ * 1000 / minRate_);
    deadline = std::min(requestDeadline_, bodyStart_ + earned);
  }
  SteadyTime requestDeadline_ = SteadyTime::max();
  SteadyTime bodyStart_{};
  std::size_t bodyLeft_ = 0, bodyRead_ = 0, minRate_ = 1;
};

}  // namespace plannora
