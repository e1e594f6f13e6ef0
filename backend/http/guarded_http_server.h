#pragma once
// GuardedHttpServer: cpp-httplib's server with the limits a public server needs, which the
// library does not keep on its own:
//  - a busy port is refused (no SO_REUSEPORT: a second server on the same port would share
//    its requests at random);
//  - deadlines: a request's headers must be in within `headerTimeout` of the connection
//    starting to wait for them (idle kept-alive connections included), its body within
//    `requestTimeout` of that, and its answer within `requestTimeout` of the handler's end,
//    however slowly a client trickles;
//  - a bounded set of workers and backlog (ConnectionQueue): the excess is refused with a
//    short 503, and when no worker is free the longest-idle kept-alive connection is closed;
//  - a body must keep arriving at `minBodyRate` bytes a second (after the header deadline's
//    worth of grace), and one address may send at most `bodiesPerAddress` bodies at once
//    (admitBody(), asked once the caller may send one), so trickled bodies from one place
//    cannot hold the workers everyone else needs;
//  - transport checks before any body is read: a body must come with a Content-Length no
//    larger than `maxBody`, without a transfer or content encoding; otherwise the request
//    is refused and the connection closed, unread.
// Handlers may end the connection after their answer with closeAfterAnswer(), so a refused
// request never leaves an unread body behind for the next request to trip over.
//
// Lifetime: like httplib::Server; stop() also closes every open connection.
// Threading: as httplib::Server; closeAfterAnswer() on a handler's thread.
// Example:
//   GuardedHttpServer http(limits);
//   http.Get("/x", handler);
//   http.bind_to_port("127.0.0.1", 8081);
//   http.listen_after_bind();
#include "backend/http/connection.h"

#include <httplib.h>

#include <chrono>
#include <list>
#include <mutex>
#include <string>
#include <unordered_map>

namespace plannora {

struct ConnectionLimits {
  std::size_t workers = 48;
  std::size_t maxPending = 64;
  std::chrono::milliseconds headerTimeout{5000};
  std::chrono::milliseconds requestTimeout{60'000};
  std::size_t maxBody = 11 * 1024 * 1024;
  std::size_t minBodyRate = 1024;   // bytes a second
  std::size_t bodiesPerAddress = 0;  // 0: a quarter of the workers (at least one)
};

class GuardedHttpServer : public httplib::Server {
 public:
  explicit GuardedHttpServer(ConnectionLimits limits);

  // Stops listening and ends every connection (a waiting one would otherwise hold its worker
  // until its deadline).
  void stop();
  const ConnectionLimits& limits() const { return limits_; }

  // The calling handler's connection closes once the answer is written; the answer says so.
  static void closeAfterAnswer(httplib::Response& res);
  // Before a handler reads a body: takes one of the sender's body slots for the request.
  // False when the sender holds all it may; the connection is then set to close after the
  // answer (503, Retry-After set here) without reading more of it.
  static bool admitBody(httplib::Response& res, const std::string& address);

 private:
  bool process_and_close_socket(socket_t sock) override;
  void refuse(socket_t sock);
  void reclaimIdle();
  void serve(Connection& connection);
  // Takes one of the address's body slots for the connection; false when it holds all it may.
  bool takeBodySlot(Connection& connection, const std::string& address);
  void releaseBodySlot(Connection& connection);

  ConnectionLimits limits_;
  std::mutex mutex_;
  std::list<Connection*> live_;
  std::unordered_map<std::string, std::size_t> bodiesByAddress_;  // under mutex_
};

}  // namespace plannora
