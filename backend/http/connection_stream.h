#pragma once
// ConnectionStream: the byte stream cpp-httplib reads requests from and writes answers to,
// over one Connection's socket. Every read and write waits at most the per-call timeout and
// never past the connection's deadline, so a client that trickles its headers or body is cut
// off when the deadline passes, however often it sends a byte. Reads are buffered (the
// library reads request lines one byte at a time).
//
// Lifetime: lives on the worker's stack while the connection is served.
// Threading: the worker thread only.
// Example:
//   ConnectionStream stream(connection, 5s, 5s);
//   if (stream.waitForRequest()) server.process_request(stream, ...);
#include "backend/http/connection.h"

#include <httplib.h>

#include <array>
#include <chrono>

namespace plannora {

class ConnectionStream : public httplib::Stream {
 public:
  ConnectionStream(Connection& connection, std::chrono::milliseconds readTimeout,
                   std::chrono::milliseconds writeTimeout)
      : connection_(connection), readTimeout_(readTimeout), writeTimeout_(writeTimeout) {}

  // Waits for the first byte of the next request until the connection's deadline; false when
  // none came (timeout, closed or reclaimed).
  bool waitForRequest();

  bool is_readable() const override;
  bool is_writable() const override;
  ssize_t read(char* ptr, size_t size) override;
  ssize_t write(const char* ptr, size_t size) override;
  void get_remote_ip_and_port(std::string& ip, int& port) const override;
  void get_local_ip_and_port(std::string& ip, int& port) const override;
  socket_t socket() const override { return connection_.socket; }

 private:
  // poll() for the events within the per-call timeout and the deadline; > 0 when ready.
  int pollFor(short events, std::chrono::milliseconds timeout) const;

  Connection& connection_;
  std::chrono::milliseconds readTimeout_, writeTimeout_;
  std::array<char, 4096> buffer_{};
  std::size_t begin_ = 0, end_ = 0;
};

}  // namespace plannora
