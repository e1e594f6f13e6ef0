#include "host/input_socket.h"

#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/websocket.hpp>

#include "platform/core/log.h"

namespace plannora::host {

namespace beast = boost::beast;
namespace websocket = beast::websocket;

InputSocket::InputSocket(beast::tcp_stream stream, const WebRoutes& routes, std::shared_ptr<OpenConnections> open)
    : socket_(std::move(stream)), routes_(routes), open_(std::move(open)) {
  entry_ = open_->add([this] {
    beast::error_code ignored;
    beast::get_lowest_layer(socket_).socket().close(ignored);
  });
}

void InputSocket::start(HttpRequest request) {
  // The WebSocket's own deadlines replace the connection's: a handshake must finish, an idle
  // page may stay as long as it likes (it sends when the user does something).
  beast::get_lowest_layer(socket_).expires_never();
  socket_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
  socket_.read_message_max(WebRoutes::kMaxInputBytes);
  // Inputs are small and each should go out at once.
  boost::system::error_code ignored;
  beast::get_lowest_layer(socket_).socket().set_option(boost::asio::ip::tcp::no_delay(true), ignored);
  auto self = shared_from_this();
  socket_.async_accept(request, [self](beast::error_code ec) {
    if (!ec && !self->open_->stopped()) self->read();
  });
}

void InputSocket::read() {
  buffer_.clear();
  socket_.async_read(buffer_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
    if (ec || self->open_->stopped()) return;  // the page went, the message was too large, or the server stops
    if (self->socket_.got_text()) {
      const std::string message = beast::buffers_to_string(self->buffer_.data());
      if (std::optional<std::string> error = self->routes_.takeInput(message))
        log::warn("plannora-host: an input from the page was skipped: {}", *error);
    }
    self->read();
  });
}

}  // namespace plannora::host
