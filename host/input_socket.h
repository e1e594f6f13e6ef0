// InputSocket: the page's input as WebSocket messages (GET /input with "Upgrade: websocket"),
// each message one input as POST /input takes it (page_input.h), handed to WebRoutes in the
// order they arrive. A browser sends a message on an open WebSocket in a fraction of the time a
// fetch takes to reach the host (no request to build, no answer to wait for), and a tap is
// drawn that much sooner. A message that is not an input is logged and skipped; one past
// WebRoutes::kMaxInputBytes closes the socket. Whether the page may open one (its Host and
// Origin) is WebRoutes' decision, made before the socket is handed over.
//
// Lifetime: owns itself through its pending operations (shared_from_this); ends when the page
// closes it or the web server stops (OpenConnections::closeAll); its handlers touch the routes
// only while the server has not stopped. Threading: the web server's loop thread.
//
//   std::make_shared<InputSocket>(std::move(stream), routes, open)->start(std::move(request));
#pragma once

#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <memory>

#include "host/open_connections.h"
#include "host/web_routes.h"

namespace plannora::host {

class InputSocket : public std::enable_shared_from_this<InputSocket> {
 public:
  // `open` holds the server's open connections: this one while it exists.
  InputSocket(boost::beast::tcp_stream stream, const WebRoutes& routes, std::shared_ptr<OpenConnections> open);
  InputSocket(const InputSocket&) = delete;
  InputSocket& operator=(const InputSocket&) = delete;

  // Answers the upgrade `request` (already read) and reads messages until the page goes.
  void start(HttpRequest request);

 private:
  void read();

  boost::beast::websocket::stream<boost::beast::tcp_stream> socket_;
  const WebRoutes& routes_;
  std::shared_ptr<OpenConnections> open_;
  OpenConnections::Entry entry_;
  boost::beast::flat_buffer buffer_;
};

}  // namespace plannora::host
