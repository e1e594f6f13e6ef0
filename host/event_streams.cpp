#include "host/event_streams.h"

#include <vector>
#include <boost/asio/write.hpp>

#include "host/web_routes.h"

namespace plannora::host {

namespace asio = boost::asio;
using asio::ip::tcp;

namespace {

// The stream never ends on its own, so the connection closes with it (no length, no chunks).
const std::string kHeader =
    "HTTP/1.1 200 OK\r\n"
    "Content-Type: text/event-stream\r\n"
    "Cache-Control: no-store\r\n"
    "X-Content-Type-Options: nosniff\r\n"
    "Connection: close\r\n"
    "\r\n";
const std::string kKeepAlive = ": keep-alive\n\n";

}  // namespace

struct EventStreams::Stream {
  explicit Stream(tcp::socket s) : socket(std::move(s)) {}
  tcp::socket socket;
  std::list<StreamPtr>::iterator position;
  std::uint64_t seen = 0;        // the last frame version written
  bool headerSent = false;
  bool writing = false;
  bool wroteSinceTick = false;    // something went out since the last keep-alive tick
  bool keepAliveDue = false;      // the tick found it idle: send a comment
  bool stalledSinceTick = false;  // the pending write was already pending at the last tick
  bool closed = false;
  char hangUpByte = 0;
};

EventStreams::EventStreams(asio::io_context& io, ScreenFeed& feed, Limits limits)
    : io_(io), feed_(feed), limits_(limits), keepAlive_(io) {}

EventStreams::~EventStreams() { closeAll(); }

void EventStreams::open(tcp::socket socket) {
  while (streams_.size() >= limits_.maxStreams && !streams_.empty()) {
    StreamPtr oldest = streams_.front();
    close(oldest);
  }
  auto stream = std::make_shared<Stream>(std::move(socket));
  boost::system::error_code ignored;
  stream->socket.set_option(tcp::no_delay(true), ignored);
  streams_.push_back(stream);
  stream->position = std::prev(streams_.end());
  watchForHangUp(stream);
  pump(stream);
  scheduleKeepAlive();
}

void EventStreams::publishLatest() {
  // pump() never closes synchronously (write errors arrive in handlers), so this walk is safe.
  for (const StreamPtr& stream : streams_) pump(stream);
}

void EventStreams::closeAll() {
  while (!streams_.empty()) {
    StreamPtr stream = streams_.front();
    close(stream);
  }
  keepAlive_.cancel();
  keepAliveScheduled_ = false;
}

std::shared_ptr<const std::string> EventStreams::wholeMessage(const ScreenFeed::Frame& frame) {
  if (frame.version != messageVersion_ || !message_) {
    messageVersion_ = frame.version;
    message_ = frame.version == 0 ? nullptr : std::make_shared<const std::string>(screenEventMessage(frame));
  }
  return message_;
}

void EventStreams::pump(const StreamPtr& stream) {
  if (stream->writing || stream->closed) return;
  ScreenFeed::CatchUp catchUp = feed_.since(stream->seen);
  const bool newer = catchUp.latest.version > stream->seen;
  // A page that joins, or fell behind further than the kept patches reach, takes the whole
  // screen; one that saw a recent frame takes the changes since.
  std::vector<std::shared_ptr<const std::string>> messages = std::move(catchUp.patches);
  if (newer && messages.empty())
    if (auto whole = wholeMessage(catchUp.latest)) messages.push_back(std::move(whole));
  const bool sendFrame = !messages.empty();
  const bool sendKeepAlive = stream->headerSent && !sendFrame && stream->keepAliveDue;
  if (stream->headerSent && !sendFrame && !sendKeepAlive) return;

  std::vector<asio::const_buffer> buffers;
  buffers.reserve(messages.size() + 1);
  if (!stream->headerSent) buffers.push_back(asio::buffer(kHeader));
  for (const auto& m : messages) buffers.push_back(asio::buffer(*m));
  if (sendKeepAlive) buffers.push_back(asio::buffer(kKeepAlive));
  if (sendFrame) stream->seen = catchUp.latest.version;
  stream->headerSent = true;
  stream->writing = true;
  stream->wroteSinceTick = true;
  stream->keepAliveDue = false;
  stream->stalledSinceTick = false;
  // `messages` keeps what is written alive for the write; `stream` keeps the socket.
  asio::async_write(stream->socket, buffers,
                    [this, stream, messages = std::move(messages)](const boost::system::error_code& ec, std::size_t) {
                      stream->writing = false;
                      if (stream->closed) return;
                      if (ec) return close(stream);
                      pump(stream);
                    });
}

void EventStreams::watchForHangUp(const StreamPtr& stream) {
  // A page sends nothing after its request: any read completing means it went away.
  stream->socket.async_read_some(asio::buffer(&stream->hangUpByte, 1),
                                 [this, stream](const boost::system::error_code&, std::size_t) {
                                   if (!stream->closed) close(stream);
                                 });
}

void EventStreams::close(const StreamPtr& stream) {
  if (stream->closed) return;
  stream->closed = true;
  boost::system::error_code ignored;
  stream->socket.shutdown(tcp::socket::shutdown_both, ignored);
  stream->socket.close(ignored);
  streams_.erase(stream->position);
}

void EventStreams::scheduleKeepAlive() {
  if (keepAliveScheduled_) return;
  keepAliveScheduled_ = true;
  keepAlive_.expires_after(limits_.keepAliveInterval);
  keepAlive_.async_wait([this](const boost::system::error_code& ec) {
    if (ec) return;
    keepAliveScheduled_ = false;
    onKeepAliveTick();
  });
}

void EventStreams::onKeepAliveTick() {
  for (auto it = streams_.begin(); it != streams_.end();) {
    StreamPtr stream = *it++;  // close() erases this node only
    if (stream->writing && stream->stalledSinceTick) {
      close(stream);  // a whole interval without taking a few bytes: the page is not reading
      continue;
    }
    stream->stalledSinceTick = stream->writing;
    if (!stream->wroteSinceTick) {
      stream->keepAliveDue = true;
      pump(stream);
    }
    stream->wroteSinceTick = false;
  }
  if (!streams_.empty()) scheduleKeepAlive();
}

}  // namespace plannora::host
