/*
 * Moves bytes between the HTTP library and a connection's socket, polling before each recv or send
 * so that none starts past the deadline. Small reads are served from buffer_, whose unread part is
 * begin_ to end_. Bytes handed to the caller are reported to the connection, which may move the
 * deadline that the next poll obeys.
 */
#include "backend/http/connection_stream.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace plannora {

namespace {

void addressOf(const sockaddr_storage& addr, std::string& ip, int& port) {
  char text[INET6_ADDRSTRLEN] = "";
  if (addr.ss_family == AF_INET) {
    const auto& v4 = reinterpret_cast<const sockaddr_in&>(addr);
    inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
    port = ntohs(v4.sin_port);
  } else if (addr.ss_family == AF_INET6) {
    const auto& v6 = reinterpret_cast<const sockaddr_in6&>(addr);
    inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
    port = ntohs(v6.sin6_port);
  }
  // For any other address family ip becomes empty and port keeps its value.
  ip = text;
}

}  // namespace

int ConnectionStream::pollFor(short events, std::chrono::milliseconds timeout) const {
  using namespace std::chrono;
  const auto now = steady_clock::now();
  // Once the deadline has passed this counts as a timeout, even if data is ready.
  if (now >= connection_.deadline) return 0;
  // Rounded up, so 0.4 ms left polls for 1 ms; rounding down would give 0, a poll that does not
  // wait.
  const auto left = connection_.deadline == SteadyTime::max()
                        ? timeout
                        : std::min(timeout, ceil<milliseconds>(connection_.deadline - now));
  pollfd fd{connection_.socket, events, 0};
  int ready;
  do {
    ready = ::poll(&fd, 1, static_cast<int>(left.count()));
  } while (ready < 0 && errno == EINTR);
  return ready;
}

bool ConnectionStream::waitForRequest() {
  // Bytes of a next request may already be in buffer_, where poll() cannot see them.
  if (begin_ < end_) return true;
  // A wait for the first byte is bounded by the deadline alone.
  return pollFor(POLLIN, std::chrono::milliseconds(INT32_MAX)) > 0;
}

bool ConnectionStream::is_readable() const { return begin_ < end_ || pollFor(POLLIN, readTimeout_) > 0; }

bool ConnectionStream::is_writable() const { return pollFor(POLLOUT, writeTimeout_) > 0; }

ssize_t ConnectionStream::read(char* ptr, size_t size) {
  if (begin_ == end_) {
    if (pollFor(POLLIN, readTimeout_) <= 0) return -1;
    ssize_t n;
    // Large reads (bodies) go straight to the caller; small ones (header lines) through the buffer.
    if (size >= buffer_.size()) {
      // Bypassing the buffer keeps the byte order because it is empty here.
      do n = ::recv(connection_.socket, ptr, size, 0);
      while (n < 0 && errno == EINTR);
      if (n > 0) connection_.received(static_cast<std::size_t>(n));
      return n;
    }
    do n = ::recv(connection_.socket, buffer_.data(), buffer_.size(), 0);
    while (n < 0 && errno == EINTR);
    if (n <= 0) return n;
    begin_ = 0;
    end_ = static_cast<std::size_t>(n);
  }
  const std::size_t n = std::min(size, end_ - begin_);
  std::memcpy(ptr, buffer_.data() + begin_, n);
  begin_ += n;
  // Counted when handed out, not when received: body bytes that came in with the headers count
  // only once the body is read.
  connection_.received(n);
  return static_cast<ssize_t>(n);
}

ssize_t ConnectionStream::write(const char* ptr, size_t size) {
  if (pollFor(POLLOUT, writeTimeout_) <= 0) return -1;
  ssize_t n;
  // May send less than size; the caller gets the count. MSG_NOSIGNAL turns a closed peer into an
  // error return instead of a SIGPIPE.
  do n = ::send(connection_.socket, ptr, size, MSG_NOSIGNAL);
  while (n < 0 && errno == EINTR);
  return n;
}

void ConnectionStream::get_remote_ip_and_port(std::string& ip, int& port) const {
  sockaddr_storage addr{};
  socklen_t len = sizeof addr;
  // On failure ip and port stay as the caller set them.
  if (::getpeername(connection_.socket, reinterpret_cast<sockaddr*>(&addr), &len) == 0) addressOf(addr, ip, port);
}

void ConnectionStream::get_local_ip_and_port(std::string& ip, int& port) const {
  sockaddr_storage addr{};
  socklen_t len = sizeof addr;
  if (::getsockname(connection_.socket, reinterpret_cast<sockaddr*>(&addr), &len) == 0) addressOf(addr, ip, port);
}

}  // namespace plannora
