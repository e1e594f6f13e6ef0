#pragma once
// CancelToken: a shared flag that says "stop this work", with callbacks run once on cancel.
//
// What: a copyable handle; copies share one state. A default-constructed token is fresh (not
// cancelled). cancel() is idempotent and runs the registered callbacks exactly once.
// Lifetime: the state lives while any copy or Registration refers to it. A Registration (RAII)
// removes its callback when destroyed, so a callback never outlives the object it captures
// (destroy the Registration before that object).
// Threading: cancel(), isCancelled() and onCancel() may be called from any thread; callbacks run
// on the thread that calls cancel() (or inside onCancel() when already cancelled). Callbacks that
// touch loop objects should post to the loop, as delay() does. Destroying a Registration does
// not wait for a callback that another thread's cancel() is already running.
//
// Example:
//   CancelToken token;
//   auto reg = token.onCancel([&] { request.abort(); });
//   token.cancel();
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace plannora {

// Thrown by work that stops because its CancelToken was cancelled.
struct CancelledError : std::runtime_error {
  CancelledError() : std::runtime_error("cancelled") {}
  explicit CancelledError(const std::string& what) : std::runtime_error(what) {}
};

class CancelToken {
  struct State;

 public:
  // Keeps a callback registered; destroying or reset()-ing it removes the callback.
  class Registration {
   public:
    Registration() = default;
    Registration(Registration&& other) noexcept;
    Registration& operator=(Registration&& other) noexcept;
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;
    ~Registration();
    void reset();

   private:
    friend class CancelToken;
    Registration(std::weak_ptr<State> state, std::uint64_t id);
    std::weak_ptr<State> state_;
    std::uint64_t id_ = 0;
  };

  CancelToken();

  void cancel();
  bool isCancelled() const;
  // Runs `fn` when the token is cancelled; at once (before returning) if it already is.
  [[nodiscard]] Registration onCancel(std::function<void()> fn) const;
  // Throws CancelledError when cancelled.
  void throwIfCancelled() const;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace plannora
