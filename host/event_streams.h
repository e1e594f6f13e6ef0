// EventStreams: the pages' open Server-Sent Events streams (GET /events), served asynchronously
// on the web server's loop, so an open stream holds a socket and a little memory, never a
// thread: fifty tabs cost fifty sockets, and the page and /screen keep answering.
//
// Each stream gets the response header and the latest screen at once, then every newer frame as
// the changes since the frame it has (ScreenFeed::since). A stream still writing when frames
// arrive gets what changed since in one write, or the whole newest screen when it fell too far
// behind (a slow tab never queues old screens); a stream with nothing to send gets a keep-alive
// comment every keepAliveInterval; one whose write has not finished by then is dropped. At most maxStreams are open: a new one
// beyond that closes the oldest (its page reconnects on its own).
//
// Lifetime: created and destroyed with the web server, after/before its loop. closeAll() ends
// every stream. Threading: every member on the loop thread.
//
//   streams.open(std::move(socket));   // after reading "GET /events"
//   streams.publishLatest();           // the feed has a new frame
#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <cstdint>
#include <list>
#include <memory>
#include <string>

#include "host/screen_feed.h"

namespace plannora::host {

class EventStreams {
 public:
  struct Limits {
    std::size_t maxStreams = 128;
    std::chrono::milliseconds keepAliveInterval = std::chrono::seconds(15);
  };

  EventStreams(boost::asio::io_context& io, ScreenFeed& feed, Limits limits);
  EventStreams(boost::asio::io_context& io, ScreenFeed& feed) : EventStreams(io, feed, Limits{}) {}
  ~EventStreams();
  EventStreams(const EventStreams&) = delete;
  EventStreams& operator=(const EventStreams&) = delete;

  void open(boost::asio::ip::tcp::socket socket);
  void publishLatest();
  void closeAll();
  std::size_t size() const { return streams_.size(); }

 private:
  struct Stream;
  using StreamPtr = std::shared_ptr<Stream>;

  void pump(const StreamPtr& stream);
  void close(const StreamPtr& stream);
  void watchForHangUp(const StreamPtr& stream);
  void scheduleKeepAlive();
  void onKeepAliveTick();
  // The whole-screen message of `frame`, made once per frame.
  std::shared_ptr<const std::string> wholeMessage(const ScreenFeed::Frame& frame);

  boost::asio::io_context& io_;
  ScreenFeed& feed_;
  Limits limits_;
  std::list<StreamPtr> streams_;  // oldest first
  boost::asio::steady_timer keepAlive_;
  bool keepAliveScheduled_ = false;
  std::uint64_t messageVersion_ = 0;
  std::shared_ptr<const std::string> message_;  // screenEventMessage of messageVersion_
};

}  // namespace plannora::host
