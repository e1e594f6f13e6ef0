#include "backend/http/guarded_http_server.h"

#include "backend/http/connection_queue.h"
#include "backend/http/connection_stream.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace plannora {

namespace {

using std::chrono::steady_clock;

// The connection the current worker thread serves, and its server.
thread_local Connection* tlsConnection = nullptr;
thread_local GuardedHttpServer* tlsServer = nullptr;

// The whole answer to a refused connection: written at once, without waiting.
const std::string& busyAnswer() {
  static const std::string answer = [] {
    const std::string body =
        R"({"success":false,"path":"","statusCode":503,"message":"The server is busy. Try again in 1 s.","data":null})";
    return "HTTP/1.1 503 Service Unavailable\r\nContent-Type: application/json; charset=utf-8\r\nRetry-After: 1\r\n"
           "Connection: close\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\n\r\n" + body;
  }();
  return answer;
}

bool takesBody(const std::string& method) {
  return method == "POST" || method == "PUT" || method == "PATCH" || method == "DELETE";
}

// The request's Content-Length, or -1 when absent or not a plain number.
long long contentLength(const httplib::Request& req) {
  if (!req.has_header("Content-Length")) return -1;
  const std::string text = req.get_header_value("Content-Length");
  if (text.empty() || text.size() > 18 || !std::all_of(text.begin(), text.end(), ::isdigit)) return -2;
  return std::stoll(text);
}

// What arrives of a refused request is read and dropped for a while (at most a second and
// 64 MiB), so that the client can finish sending and read the answer: closing a socket with
// unread data sends a reset, which can destroy the answer before the client reads it.
void drainBriefly(int sock) {
  ::shutdown(sock, SHUT_WR);
  const auto until = steady_clock::now() + std::chrono::seconds(1);
  char sink[64 * 1024];
  timeval tv{0, 50'000};
  setsockopt(sock, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  for (std::size_t drained = 0; drained < 64 * 1024 * 1024 && steady_clock::now() < until;) {
    const ssize_t n = ::recv(sock, sink, sizeof sink, 0);
    if (n == 0) break;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) break;
    if (n > 0) drained += static_cast<std::size_t>(n);
  }
}

}  // namespace

void Connection::reclaim() { ::shutdown(socket, SHUT_RDWR); }

GuardedHttpServer::GuardedHttpServer(ConnectionLimits limits) : limits_(limits) {
  // SO_REUSEADDR only: a port left in TIME_WAIT can be taken again, one with a live
  // listener cannot.
  set_socket_options([](socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  new_task_queue = [this] {
    return new ConnectionQueue(limits_.workers, limits_.maxPending, limits_.headerTimeout, [this] { reclaimIdle(); });
  };
  // The largest body any route takes; the routes check their own, smaller limits first.
  set_payload_max_length(limits_.maxBody);
  set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
    if (tlsConnection) tlsConnection->serve(steady_clock::now() + limits_.requestTimeout);
    const long long length = contentLength(req);
    int refusal = 0;
    if (req.has_header("Transfer-Encoding")) refusal = 411;
    else if (req.has_header("Content-Encoding") && req.get_header_value("Content-Encoding") != "identity") refusal = 415;
    else if (length == -2) refusal = 400;
    else if (length > static_cast<long long>(limits_.maxBody)) refusal = 413;
    else if (length < 0 && takesBody(req.method) && req.method != "DELETE") refusal = 411;
    else if (length > 0 && !takesBody(req.method)) refusal = 400;
    if (refusal == 0 && length > 0 && tlsConnection)
      tlsConnection->expectBody(steady_clock::now(), static_cast<std::size_t>(length), limits_.headerTimeout,
                                limits_.minBodyRate);
    if (refusal == 0) return HandlerResponse::Unhandled;
    res.status = refusal;
    closeAfterAnswer(res);
    return HandlerResponse::Handled;
  });
  // The handler's own time does not count: the answer gets the request deadline afresh.
  set_post_routing_handler([this](const httplib::Request&, httplib::Response&) {
    if (!tlsConnection) return;
    releaseBodySlot(*tlsConnection);
    tlsConnection->serve(steady_clock::now() + limits_.requestTimeout);
  });
}

bool GuardedHttpServer::admitBody(httplib::Response& res, const std::string& address) {
  if (!tlsConnection || !tlsServer || tlsServer->takeBodySlot(*tlsConnection, address)) return true;
  // Answered and closed without reading what comes: this sender is the one holding the
  // workers, so none is spent draining it.
  res.set_header("Retry-After", "1");
  closeAfterAnswer(res);
  tlsConnection->drainOnClose = false;
  return false;
}

void GuardedHttpServer::closeAfterAnswer(httplib::Response& res) {
  res.set_header("Connection", "close");
  if (tlsConnection) tlsConnection->closeRequested = true;
}

void GuardedHttpServer::stop() {
  httplib::Server::stop();
  std::lock_guard lock(mutex_);
  for (Connection* c : live_) c->reclaim();
}

bool GuardedHttpServer::takeBodySlot(Connection& connection, const std::string& address) {
  const std::size_t allowed =
      limits_.bodiesPerAddress ? limits_.bodiesPerAddress : std::max<std::size_t>(1, limits_.workers / 4);
  std::lock_guard lock(mutex_);
  std::size_t& held = bodiesByAddress_[address];
  if (held >= allowed) return false;
  ++held;
  connection.bodySender = address;
  return true;
}

void GuardedHttpServer::releaseBodySlot(Connection& connection) {
  if (connection.bodySender.empty()) return;
  std::lock_guard lock(mutex_);
  auto it = bodiesByAddress_.find(connection.bodySender);
  if (it != bodiesByAddress_.end() && --it->second == 0) bodiesByAddress_.erase(it);
  connection.bodySender.clear();
}

void GuardedHttpServer::reclaimIdle() {
  std::lock_guard lock(mutex_);
  Connection* oldest = nullptr;
  for (Connection* c : live_)
    if (!c->reclaimed && c->isWaiting() && (!oldest || c->waitingSince.load() < oldest->waitingSince.load())) oldest = c;
  if (!oldest) return;
  oldest->reclaimed = true;
  oldest->reclaim();
}

void GuardedHttpServer::refuse(socket_t sock) {
  ::send(sock, busyAnswer().data(), busyAnswer().size(), MSG_DONTWAIT | MSG_NOSIGNAL);
  ::shutdown(sock, SHUT_WR);
  // Drop what already arrived, without waiting, so the close is orderly where it can be.
  char sink[4096];
  while (::recv(sock, sink, sizeof sink, MSG_DONTWAIT) > 0) {
  }
  ::close(sock);
}

bool GuardedHttpServer::process_and_close_socket(socket_t sock) {
  if (ConnectionQueue::refusing()) {
    refuse(sock);
    return true;
  }
  int yes = 1;
  setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
  Connection connection(sock);
  std::list<Connection*>::iterator entry;
  {
    std::lock_guard lock(mutex_);
    entry = live_.insert(live_.end(), &connection);
  }
  tlsConnection = &connection;
  tlsServer = this;
  serve(connection);
  tlsConnection = nullptr;
  tlsServer = nullptr;
  {
    // Out of the registry before the descriptor is closed and can be reused.
    std::lock_guard lock(mutex_);
    live_.erase(entry);
  }
  ::close(sock);
  return true;
}

void GuardedHttpServer::serve(Connection& connection) {
  using std::chrono::milliseconds;
  ConnectionStream stream(connection, milliseconds(read_timeout_sec_ * 1000 + read_timeout_usec_ / 1000),
                          milliseconds(write_timeout_sec_ * 1000 + write_timeout_usec_ / 1000));
  for (std::size_t served = 0; served < keep_alive_max_count_ && svr_sock_ != INVALID_SOCKET; ++served) {
    const auto now = steady_clock::now();
    connection.wait(now, now + limits_.headerTimeout);
    if (!stream.waitForRequest()) break;
    bool clientClosed = false;
    const bool last = served + 1 == keep_alive_max_count_;
    const bool answered = process_request(stream, last, clientClosed, nullptr);
    releaseBodySlot(connection);
    if (connection.closeRequested) {
      if (connection.drainOnClose) drainBriefly(connection.socket);
      break;
    }
    if (!answered || clientClosed) break;
  }
  ::shutdown(connection.socket, SHUT_RDWR);
}

}  // namespace plannora
