#include "host/http_connection.h"

#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>

#include "host/input_socket.h"
#include "platform/core/log.h"

namespace plannora::host {

namespace beast = boost::beast;
namespace http = beast::http;

HttpConnection::HttpConnection(boost::asio::ip::tcp::socket socket, const WebRoutes& routes, EventStreams& streams,
                               NetworkImages& images, std::shared_ptr<OpenConnections> open)
    : stream_(std::move(socket)), routes_(routes), streams_(streams), images_(images), open_(std::move(open)) {
  entry_ = open_->add([this] {
    beast::error_code ignored;
    stream_.socket().close(ignored);
  });
}

void HttpConnection::start() { readRequest(); }

void HttpConnection::readRequest() {
  parser_.emplace();
  parser_->header_limit(kMaxHeaderBytes);
  // The parser checks a declared length against its limit as soon as the header is in, before
  // the target is known: it gets the largest limit of any route here, and the route's own limit
  // is applied once the header has said where the body goes.
  parser_->body_limit(WebRoutes::kMaxUploadBytes);
  stream_.expires_after(kReadDeadline);
  // The header first: how large a body may be depends on where it goes (an upload of a picked
  // file is larger than any input).
  http::async_read_header(stream_, buffer_, *parser_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
    if (self->open_->stopped()) return;
    if (ec) return self->onRequest(ec);
    std::size_t limit = WebRoutes::bodyLimitFor(self->parser_->get().target());
    if (auto declared = self->parser_->content_length(); declared && *declared > limit)
      return self->onRequest(http::error::body_limit);
    self->parser_->body_limit(limit);
    if (limit > WebRoutes::kMaxInputBytes) self->stream_.expires_after(kUploadDeadline);
    http::async_read(self->stream_, self->buffer_, *self->parser_,
                     [self](beast::error_code ec2, std::size_t) {
                       if (!self->open_->stopped()) self->onRequest(ec2);
                     });
  });
}

void HttpConnection::onRequest(beast::error_code ec) {
  if (ec == http::error::body_limit) {
    HttpResponse res{http::status::payload_too_large, 11};
    res.set(http::field::content_type, "text/plain");
    res.body() = "request body too large";
    res.keep_alive(false);
    res.prepare_payload();
    return write(std::move(res));
  }
  if (ec == http::error::header_limit) {
    HttpResponse res{http::status::request_header_fields_too_large, 11};
    res.keep_alive(false);
    res.prepare_payload();
    return write(std::move(res));
  }
  if (ec) return finish();  // gone, too slow, or not HTTP: nothing worth answering

  HttpRequest request = parser_->release();
  WebRoutes::Answer answer;
  try {
    answer = routes_.answer(request);
  } catch (const std::exception& e) {
    std::string_view method = request.method_string(), target = request.target();
    log::error("plannora-host: {} {} failed: {}", method, target, e.what());
    HttpResponse res{http::status::internal_server_error, 11};
    res.keep_alive(false);
    res.prepare_payload();
    answer = std::move(res);
  }
  if (auto* fetch = std::get_if<WebRoutes::FetchNetworkImage>(&answer)) {
    bool keepAlive = request.keep_alive(), head = request.method() == http::verb::head;
    images_.fetch(std::move(fetch->url), [self = shared_from_this(), keepAlive, head](HttpResponse res) {
      if (self->open_->stopped()) return;
      res.keep_alive(keepAlive);
      res.prepare_payload();
      if (head) res.body().clear();
      self->write(std::move(res));
    });
    return;
  }
  if (std::holds_alternative<WebRoutes::OpenInputSocket>(answer)) {
    entry_ = {};  // the socket is the input socket's now
    std::make_shared<InputSocket>(std::move(stream_), routes_, open_)->start(std::move(request));
    return;
  }
  if (std::holds_alternative<WebRoutes::OpenEventStream>(answer)) {
    stream_.expires_never();
    entry_ = {};  // the event streams close it
    streams_.open(stream_.release_socket());
    return;
  }
  HttpResponse response = std::get<HttpResponse>(std::move(answer));
  if (request.method() == http::verb::head) response.body().clear();  // Content-Length stays the GET's
  write(std::move(response));
}

void HttpConnection::write(HttpResponse response) {
  response_ = std::move(response);
  stream_.expires_after(kWriteDeadline);
  http::async_write(stream_, *response_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
    if (self->open_->stopped()) return;
    bool again = !ec && self->response_->keep_alive();
    self->response_.reset();
    if (again) return self->readRequest();
    self->finish();
  });
}

void HttpConnection::finish() {
  beast::error_code ignored;
  stream_.socket().shutdown(boost::asio::ip::tcp::socket::shutdown_send, ignored);
}

}  // namespace plannora::host
