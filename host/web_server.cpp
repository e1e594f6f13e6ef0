#include "host/web_server.h"

#include <boost/asio/post.hpp>
#include <stdexcept>

#include "host/http_connection.h"

namespace plannora::host {

namespace asio = boost::asio;
using asio::ip::tcp;

WebServer::WebServer(Folders folders, ScreenFeed& feed, std::function<void(HostInput)> onInput,
                     WebRoutes::Panel panel, ImageSource images)
    : feed_(feed), routes_(std::move(folders), feed, std::move(onInput), std::move(panel)), streams_(io_, feed),
      images_(io_.get_executor(), std::move(images.backendUrl), std::move(images.token)), acceptor_(io_), acceptRetry_(io_) {
  feed_.setListener([this] { asio::post(io_, [this] { streams_.publishLatest(); }); });
}

WebServer::~WebServer() {
  stop();
  feed_.setListener(nullptr);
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
  thread_ = std::thread([this] { io_.run(); });
  return port_;
}

void WebServer::accept() {
  acceptor_.async_accept([this](const boost::system::error_code& ec, tcp::socket socket) {
    if (ec == asio::error::operation_aborted || !acceptor_.is_open()) return;
    if (ec) {
      // Out of file descriptors, most likely: try again shortly rather than spin.
      acceptRetry_.expires_after(std::chrono::milliseconds(100));
      acceptRetry_.async_wait([this](const boost::system::error_code& waited) {
        if (!waited) accept();
      });
      return;
    }
    if (*liveConnections_ < kMaxConnections) {
      std::make_shared<HttpConnection>(std::move(socket), routes_, streams_, images_, liveConnections_)->start();
    }  // else the socket closes here; the client may try again
    accept();
  });
}

void WebServer::stop() {
  if (!thread_.joinable()) return;
  asio::post(io_, [this] {
    boost::system::error_code ignored;
    acceptor_.close(ignored);
    acceptRetry_.cancel();
    streams_.closeAll();
    io_.stop();  // ordinary connections end with the loop
  });
  thread_.join();
}

}  // namespace plannora::host
