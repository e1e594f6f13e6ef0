#pragma once
// GuardedExecutor: an executor that runs work only while a liveness token is alive.
//
// What: wraps the loop's executor and a weak handle to a token. Each piece of work is checked
// when it is about to run (not when it is submitted): while the token lives it runs; once the
// token is gone it is dropped, and dropping a coroutine's resumption destroys that task's
// frames without running any more of its code. TaskScope spawns its tasks on one, so a task
// never resumes into an owner that was closed or disposed in the meantime.
// Asynchronous operations complete through their handler's associated executor (every asio
// operation and every operation in platform/ does); one that resumed a handler directly would
// bypass the check.
//
// A task's own executor (`co_await this_coro::executor`) is its GuardedExecutor: a child spawned
// on it ends with the same owner; unguarded() gives the plain loop for shared work.
//
// Lifetime: a value; it never keeps the token alive. Threading: runs work on the wrapped
// executor; the check is a weak_ptr test, safe from any thread.
//
// Example:
//   auto token = std::make_shared<int>();
//   boost::asio::post(GuardedExecutor(io.get_executor(), token), [] { /* runs */ });
//   token.reset();   // work posted earlier and not yet run is now dropped
#include <memory>
#include <utility>

#include <boost/asio/execution.hpp>
#include <boost/asio/execution_context.hpp>
#include <boost/asio/prefer.hpp>
#include <boost/asio/query.hpp>
#include <boost/asio/require.hpp>

#include "platform/core/task.h"

namespace plannora {

class GuardedExecutor {
 public:
  GuardedExecutor(Executor inner, std::weak_ptr<const void> token) noexcept
      : inner_(std::move(inner)), token_(std::move(token)) {}

  template <class F>
  void execute(F&& f) const {
    inner_.execute([token = token_, f = std::forward<F>(f)]() mutable {
      if (token.expired()) return;  // the owner is gone: drop the work, its destructor ends the task
      std::move(f)();
    });
  }

  boost::asio::execution_context& query(boost::asio::execution::context_t) const noexcept {
    return boost::asio::query(inner_, boost::asio::execution::context);
  }

  GuardedExecutor require(boost::asio::execution::blocking_t::never_t p) const {
    return {boost::asio::require(inner_, p), token_};
  }
  GuardedExecutor require(boost::asio::execution::blocking_t::possibly_t p) const { return preferred(p); }
  GuardedExecutor require(boost::asio::execution::outstanding_work_t::tracked_t p) const { return preferred(p); }
  GuardedExecutor require(boost::asio::execution::outstanding_work_t::untracked_t p) const { return preferred(p); }
  GuardedExecutor require(boost::asio::execution::relationship_t::fork_t p) const { return preferred(p); }
  GuardedExecutor require(boost::asio::execution::relationship_t::continuation_t p) const { return preferred(p); }

  friend bool operator==(const GuardedExecutor& a, const GuardedExecutor& b) noexcept {
    return a.inner_ == b.inner_ && !a.token_.owner_before(b.token_) && !b.token_.owner_before(a.token_);
  }
  friend bool operator!=(const GuardedExecutor& a, const GuardedExecutor& b) noexcept { return !(a == b); }

  const Executor& inner() const noexcept { return inner_; }

 private:
  template <class Property>
  GuardedExecutor preferred(Property p) const {
    return {boost::asio::prefer(inner_, p), token_};
  }

  Executor inner_;
  std::weak_ptr<const void> token_;
};

// The loop under `ex`: `ex` itself, or the executor a GuardedExecutor wraps. Work that is shared
// beyond one owner (a token refresh other requests wait on) is spawned there, so that it does
// not end with the task that happened to start it.
inline Executor unguarded(const Executor& ex) {
  if (const auto* guarded = ex.target<GuardedExecutor>()) return guarded->inner();
  return ex;
}

}  // namespace plannora
