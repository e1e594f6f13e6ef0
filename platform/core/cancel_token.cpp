/*
 * Implements a cancellation flag whose copies share one mutex-guarded State, which also maps ids
 * to callbacks. onCancel() stores a callback and returns a Registration that refers to the state
 * weakly and removes the entry by id. Callbacks run outside the lock, so they may call back into
 * the same token.
 */
#include "platform/core/cancel_token.h"

#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace plannora {

struct CancelToken::State {
  std::mutex mutex;
  bool cancelled = false;
  std::uint64_t nextId = 1;
  std::map<std::uint64_t, std::function<void()>> callbacks;
};

CancelToken::CancelToken() : state_(std::make_shared<State>()) {}

void CancelToken::cancel() {
  std::map<std::uint64_t, std::function<void()>> callbacks;
  {
    std::lock_guard lock(state_->mutex);
    if (state_->cancelled) return;
    state_->cancelled = true;
    callbacks = std::exchange(state_->callbacks, {});
  }
  // The map is ordered by id and ids only grow, so callbacks run in registration order.
  for (auto& [id, fn] : callbacks) fn();
}

bool CancelToken::isCancelled() const {
  std::lock_guard lock(state_->mutex);
  return state_->cancelled;
}

CancelToken::Registration CancelToken::onCancel(std::function<void()> fn) const {
  {
    std::lock_guard lock(state_->mutex);
    if (!state_->cancelled) {
      std::uint64_t id = state_->nextId++;
      state_->callbacks.emplace(id, std::move(fn));
      return Registration(state_, id);
    }
  }
  if (fn) fn();
  return Registration();
}

void CancelToken::throwIfCancelled() const {
  if (isCancelled()) throw CancelledError();
}

CancelToken::Registration::Registration(std::weak_ptr<State> state, std::uint64_t id)
    : state_(std::move(state)), id_(id) {}

CancelToken::Registration::Registration(Registration&& other) noexcept
    : state_(std::move(other.state_)), id_(std::exchange(other.id_, 0)) {}

CancelToken::Registration& CancelToken::Registration::operator=(Registration&& other) noexcept {
  if (this != &other) {
    // Removes the callback held so far; otherwise its entry would stay in the map with no owner to
    // remove it.
    reset();
    state_ = std::move(other.state_);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

CancelToken::Registration::~Registration() { reset(); }

void CancelToken::Registration::reset() {
  if (auto state = state_.lock()) {
    // Must stay above the lock guard: locals are destroyed in reverse order, so the mutex is
    // released first.
    std::function<void()> dropped;  // destroyed outside the lock
    std::lock_guard lock(state->mutex);
    auto it = state->callbacks.find(id_);
    if (it != state->callbacks.end()) {
      dropped = std::move(it->second);
      state->callbacks.erase(it);
    }
  }
  state_.reset();
  id_ = 0;
}

}  // namespace plannora
