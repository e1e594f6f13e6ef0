#include "platform/core/delay.h"

#include <memory>
#include <optional>
#include <utility>

#include <boost/asio/append.hpp>
#include <boost/asio/associated_cancellation_slot.hpp>
#include <boost/asio/associated_executor.hpp>
#include <boost/asio/async_result.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/use_awaitable.hpp>

namespace plannora {
namespace {

namespace asio = boost::asio;
using boost::system::error_code;

// One wait on a clock timer. The clock's scheduled callback owns it; the cancellation slot and
// the token callback hold it weakly, so whichever ends the wait first wins and the rest find
// nothing to do.
template <class Handler>
class ClockWait : public std::enable_shared_from_this<ClockWait<Handler>> {
 public:
  ClockWait(Clock& clock, Handler handler) : clock_(clock), handler_(std::move(handler)) {}

  void start(Duration d, const CancelToken* token) {
    std::weak_ptr<ClockWait> weak = this->shared_from_this();
    auto slot = asio::get_associated_cancellation_slot(*handler_);
    if (slot.is_connected()) {
      slot.assign([weak](asio::cancellation_type type) {
        if (type == asio::cancellation_type::none) return;
        if (auto self = weak.lock()) self->finish(asio::error::operation_aborted);
      });
    }
    id_ = clock_.schedule(d, [self = this->shared_from_this()] { self->finish({}); });
    if (token) {
      // cancel() may run on any thread: hop to the loop before touching the clock.
      auto ex = asio::get_associated_executor(*handler_);
      registration_ = token->onCancel([weak, ex] {
        asio::post(ex, [weak] {
          if (auto self = weak.lock()) self->finish(asio::error::operation_aborted);
        });
      });
    }
  }

 private:
  void finish(error_code ec) {
    if (!handler_) return;
    auto keepAlive = this->shared_from_this();  // cancelling the clock timer drops its owner
    if (ec) clock_.cancel(id_);
    registration_.reset();
    Handler handler = std::move(*handler_);
    handler_.reset();
    asio::post(asio::append(std::move(handler), ec));
  }

  Clock& clock_;
  std::optional<Handler> handler_;
  TimerId id_ = 0;
  CancelToken::Registration registration_;
};

template <class Token>
auto asyncWaitOnClock(Clock& clock, Duration d, const CancelToken* token, Token&& completion) {
  return asio::async_initiate<Token, void(error_code)>(
      [&clock, d, token](auto handler) {
        using Handler = std::decay_t<decltype(handler)>;
        auto wait = std::make_shared<ClockWait<Handler>>(clock, std::move(handler));
        wait->start(d, token);
      },
      completion);
}

// A clock outlives its timers (clock.h).
// NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters)
Task<void> delayWithToken(Duration d, CancelToken token, Clock& c) {
  token.throwIfCancelled();
  error_code ec;
  co_await asyncWaitOnClock(c, d, &token, asio::redirect_error(asio::use_awaitable, ec));
  token.throwIfCancelled();
  if (ec) throw boost::system::system_error(ec);
}

}  // namespace

// A clock outlives its timers (clock.h).
// NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters)
Task<void> delay(Duration d, Clock& c) {
  co_await asyncWaitOnClock(c, d, nullptr, asio::use_awaitable);
}

Task<void> delay(Duration d, const CancelToken& token, Clock& c) {
  // Not a coroutine itself: the token is copied now, before the caller's reference can go.
  return delayWithToken(d, token, c);
}

}  // namespace plannora
