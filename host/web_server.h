// WebServer: the host's HTTP side, on 127.0.0.1 only: WebRoutes answers the page's requests,
// EventStreams keeps its Server-Sent Events streams, both asynchronous on the loop it is given.
// No request or stream holds a thread, so any number of tabs (up to the connection caps) leaves
// the page and /screen answering.
//
// The host gives it the App's own loop: a tap read from the page's socket reaches the App, and
// the frame it draws reaches the page's stream, without waking another thread on the way (each
// wake of an idle thread cost up to 2 ms on a busy machine). The price is that a page file or
// /screen waits while the App builds a frame (about a millisecond).
//
// The port is the host's alone: it is bound without SO_REUSEPORT, so a second host (or any
// other program) on a port in use fails with "cannot listen on 127.0.0.1:PORT: ..." instead of
// sharing it.
//
// Lifetime: the loop outlives the server. start() once; stop() (or the destructor) closes the
// port, the connections and the event streams. What they had pending then ends on the loop
// without touching the server (OpenConnections), whether the loop runs it before the server
// goes or after. Threading: everything on the loop's thread, onInput included; start() and
// stop() also while the loop is not running.
//
//   host::WebServer server(io, folders, feed, [&bridge](HostInput in) { bridge.deliver(std::move(in)); });
//   int port = server.start(0);   // throws std::runtime_error("cannot listen on ...")
//   io.run();
#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <functional>
#include <memory>

#include "host/event_streams.h"
#include "host/network_images.h"
#include "host/open_connections.h"
#include "host/screen_feed.h"
#include "host/web_routes.h"
#include "platform/ui/host_bridge.h"

namespace plannora::host {

class WebServer {
 public:
  using Folders = WebRoutes::Folders;
  // Ordinary connections beyond this are closed as soon as they are accepted.
  static constexpr std::size_t kMaxConnections = 256;

  // Where network pictures come from: the backend's address and the session's token.
  struct ImageSource {
    std::string backendUrl;
    std::function<std::string()> token;
  };

  WebServer(boost::asio::io_context& io, Folders folders, ScreenFeed& feed, std::function<void(HostInput)> onInput,
            WebRoutes::Panel panel = {}, ImageSource images = {});
  ~WebServer();
  WebServer(const WebServer&) = delete;
  WebServer& operator=(const WebServer&) = delete;

  // Listens on 127.0.0.1:port (0: a free port) and returns the port; throws std::runtime_error
  // "cannot listen on 127.0.0.1:PORT: <reason>" when it cannot.
  int start(int port);
  void stop();
  int port() const { return port_; }

 private:
  void accept();

  boost::asio::io_context& io_;
  ScreenFeed& feed_;
  WebRoutes routes_;
  EventStreams streams_;
  NetworkImages images_;
  boost::asio::ip::tcp::acceptor acceptor_;
  boost::asio::steady_timer acceptRetry_;
  std::shared_ptr<OpenConnections> connections_ = std::make_shared<OpenConnections>();
  int port_ = 0;
};

}  // namespace plannora::host
