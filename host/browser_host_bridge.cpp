/*
 * Runs the App's event loop and brings work from other threads onto it. deliver() and
 * requestStop() only post, so their effects happen in run(), which blocks until the loop is
 * stopped. The work guard keeps an idle loop from returning before that.
 */
#include "host/browser_host_bridge.h"

#include <boost/asio/post.hpp>
#include <boost/asio/signal_set.hpp>
#include <csignal>

#include "platform/core/log.h"

namespace plannora::host {

BrowserHostBridge::BrowserHostBridge(boost::asio::io_context& io, ScreenFeed& feed, HostSettings settings,
                                     ui::MediaQueryData screen)
    : io_(io), feed_(feed), settings_(std::move(settings)), screen_(screen), work_(io.get_executor()) {}

// The screen check happens before the post, so a screen published while the tap waits in the queue
// does not count. No answer from the feed is taken as unchanged.
void BrowserHostBridge::deliver(HostInput input) {
  // A tap on a screen the App has drawn anew since goes to what the page showed.
  if (auto* tap = std::get_if<host_input::Tap>(&input); tap && tap->frame)
    tap->screenChangedSince = feed_.screenChangedSince(*tap->frame).value_or(false);
  boost::asio::post(io_, [this, input = std::move(input)] {
    if (input_) input_(input);
  });
}

void BrowserHostBridge::requestStop() {
  boost::asio::post(io_, [this] {
    work_.reset();
    io_.stop();
  });
}

void BrowserHostBridge::setMethodHandler(std::string channel, std::string method, MethodHandler handler) {
  // A second registration for the same channel and method replaces the first.
  handlers_[{std::move(channel), std::move(method)}] = std::move(handler);
}

Task<boost::json::value> BrowserHostBridge::invokeMethod(std::string channel, std::string method,
                                                         boost::json::value args) {
  auto it = handlers_.find({channel, method});
  if (it == handlers_.end())
    throw ChannelError("unimplemented", "no handler for \"" + method + "\" on channel \"" + channel + "\"");
  MethodHandler handler = it->second;  // a copy: the handler may replace itself
  co_return co_await handler(std::move(args));
}

int BrowserHostBridge::run() {
  boost::asio::signal_set signals(io_, SIGINT, SIGTERM);
  signals.async_wait([this](const boost::system::error_code& ec, int signal) {
    // An error here means the wait was cancelled, not that a signal came.
    if (ec) return;
    log::info("plannora-host: signal {}, stopping", signal);
    work_.reset();
    // stop() makes run() return without working through the handlers still queued.
    io_.stop();
  });
  io_.run();
  signals.cancel();
  return 0;
}

}  // namespace plannora::host
