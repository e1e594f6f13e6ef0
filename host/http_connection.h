// HttpConnection: one browser connection to the host, read and answered asynchronously on the
// web server's loop: requests one after another (keep-alive), each answered by WebRoutes. A
// request for the event stream hands the socket over to EventStreams and ends the connection,
// one for the input socket hands it over to an InputSocket; a request for a network picture is
// answered when NetworkImages has it.
//
// A client gets readDeadline to send each request (and to send the next one on a kept-alive
// connection) and writeDeadline to take each answer; bodies larger than the routes accept are
// refused from their Content-Length before they are read.
//
// Lifetime: owns itself through its pending operations (shared_from_this); ends when the
// client goes, a deadline passes, or the server stops (OpenConnections::closeAll). The routes,
// streams and pictures are the server's: a handler touches them only while the server has not
// stopped. Threading: the loop thread.
//
//   std::make_shared<HttpConnection>(std::move(socket), routes, streams, images, open)->start();
#pragma once

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/parser.hpp>
#include <chrono>
#include <memory>
#include <optional>

#include "host/event_streams.h"
#include "host/network_images.h"
#include "host/open_connections.h"
#include "host/web_routes.h"

namespace plannora::host {

class HttpConnection : public std::enable_shared_from_this<HttpConnection> {
 public:
  static constexpr auto kReadDeadline = std::chrono::seconds(5);
  static constexpr auto kWriteDeadline = std::chrono::seconds(10);
  static constexpr auto kUploadDeadline = std::chrono::seconds(60);
  static constexpr std::size_t kMaxHeaderBytes = 16 * 1024;

  // `open` holds the server's open connections: this one while it exists.
  HttpConnection(boost::asio::ip::tcp::socket socket, const WebRoutes& routes, EventStreams& streams,
                 NetworkImages& images, std::shared_ptr<OpenConnections> open);

  void start();

 private:
  void readRequest();
  void onRequest(boost::beast::error_code ec);
  void write(HttpResponse response);
  void finish();

  boost::beast::tcp_stream stream_;
  const WebRoutes& routes_;
  EventStreams& streams_;
  NetworkImages& images_;
  std::shared_ptr<OpenConnections> open_;
  OpenConnections::Entry entry_;  // while the socket is this connection's
  boost::beast::flat_buffer buffer_;
  std::optional<boost::beast::http::request_parser<boost::beast::http::string_body>> parser_;
  std::optional<HttpResponse> response_;
};

}  // namespace plannora::host
