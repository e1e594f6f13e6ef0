#pragma once
// Connection: one accepted socket of the HTTP server and the deadline its current phase must
// meet. A connection is Waiting from its start (or the end of its previous answer) until the
// headers of its next request are in; it then is Busy until the answer is written. A Waiting
// connection may be closed from another thread when the server needs its worker (reclaim);
// everything else is touched by the connection's own worker thread only.
//
// Lifetime: created and destroyed by GuardedHttpServer around the serving of one socket; the
// socket is closed after the connection left the server's registry, so a reclaim never hits
// a reused descriptor.
// Threading: deadline and closeRequested on the worker thread; waitingSince and reclaim()
// from any thread under the registry's lock.
#include <atomic>
#include <chrono>
#include <cstdint>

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
  }
  bool isWaiting() const { return waitingSince.load() != kNotWaiting; }
  // Ends the connection from another thread: its worker wakes up to a closed socket.
  void reclaim();

  static constexpr std::int64_t kNotWaiting = INT64_MAX;
  const int socket;
  SteadyTime deadline = SteadyTime::max();
  bool closeRequested = false;  // the answer said "Connection: close"
  std::atomic<std::int64_t> waitingSince{kNotWaiting};
  bool reclaimed = false;       // under the registry's lock
};

}  // namespace plannora
