#include "host/web_server.h"

#include <boost/asio/post.hpp>
#include <stdexcept>

#include "host/http_connection.h"

namespace plannora::host {

namespace asio = boost::asio;
using asio::ip::tcp;

WebServer::WebServer(asio::io_context& io, Folders folders, ScreenFeed& feed, std::function<void(HostInput)> onInput,
                     WebRoutes::Panel panel, ImageSource images)
    : io_(io), feed_(feed), routes_(std::move(folders), feed, std::move(onInput), std::move(panel)), streams_(io_, feed),
      images_(io_.get_executor(), std::move(images.backendUrl), std::move(images.token)), acceptor_(io_), acceptRetry_(io_) {
  // A frame the App publishes on this loop goes to the streams at once: the write starts before
  // the App's next piece of work (the answers a tap asked for) takes the loop. One published
  // elsewhere goes in the loop's next turn, unless the server stopped (and maybe went) by then.
  feed_.setListener([this, open = std::weak_ptr(connections_)] {
    if (io_.get_executor().running_in_this_thread()) {
      if (!connections_->stopped()) streams_.publishLatest();
      return;
    }
    asio::post(io_, [this, open] {
      if (auto alive = open.lock(); alive && !alive->stopped()) streams_.publishLatest();
    });
  });
}

WebServer::~WebServer() {
  feed_.setListener(nullptr);
  stop();
}

int WebServer::start(int port) {
  tcp::endpoint endpoint(asio::ip::address_v4::loopback(), static_cast<unsigned short>(port));
  boost::system::error_code ec;
  acceptor_.open(endpoint.protocol(), ec);
  // SO_REUSEADDR only: a restart may bind while old connections linger in TIME_WAIT, but a port
  // someone listens on stays theirs.
  if (!ec) acceptor_.set_option(tcp::acceptor::reuse_address(true), ec);
  if (!ec) acceptor_.bind(endpoint, ec);
  if (!ec) acceptor_.listen(asio::socket_base::max_listen_connections, ec);
  if (!ec) port_ = acceptor_.local_endpoint(ec).port();
  if (ec) {
    boost::system::error_code ignored;
    acceptor_.close(ignored);
    throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port) + ": " + ec.message());
  }
  routes_.setPort(port_);
  accept();
  return port_;
}

void WebServer::accept() {
  acceptor_.async_accept([this, open = connections_](const boost::system::error_code& ec, tcp::socket socket) {
    if (ec == asio::error::operation_aborted || open->stopped()) return;
    if (ec) {
      // Out of file descriptors, most likely: try again shortly rather than spin.
      acceptRetry_.expires_after(std::chrono::milliseconds(100));
      acceptRetry_.async_wait([this, open](const boost::system::error_code& waited) {
        if (!waited && !open->stopped()) accept();
      });
      return;
    }
    if (connections_->size() < kMaxConnections) {
      std::make_shared<HttpConnection>(std::move(socket), routes_, streams_, images_, connections_)->start();
    }  // else the socket closes here; the client may try again
    accept();
  });
}

void WebServer::stop() {
  if (connections_->stopped()) return;
  boost::system::error_code ignored;
  acceptor_.close(ignored);
  acceptRetry_.cancel();
  streams_.closeAll();
  connections_->closeAll();
}

}  // namespace plannora::host
