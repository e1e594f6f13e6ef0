#pragma once
// Cubit<S>: a state holder that emits immutable states to a broadcast stream.
//
// Lifecycle:
//  1. constructed with its initial state (not emitted on the stream);
//  2. emit(s): when s differs (!=) from state(), state() becomes s and s goes to stream()
//     subscribers; an emit equal to the current state is dropped;
//  3. close(): the stream ends (subscribers' onDone run) and isClosed() is true; later emits
//     are ignored. Work still running for a closed cubit checks isClosed() after each co_await.
// Lifetime: owned by whoever provides it (a page, a dependency scope); close it before dropping
// it so subscribers see the end. Subclasses override close() to stop their own work and must
// call Cubit<S>::close().
// Threading: loop thread only.
//
// Example:
//   class CounterCubit : public Cubit<int> {
//    public:
//     CounterCubit() : Cubit(0) {}
//     void increment() { emit(state() + 1); }
//   };
#include <utility>

#include "platform/core/stream.h"

namespace plannora {

template <class S>
class Cubit {
 public:
  explicit Cubit(S initial) : state_(std::move(initial)) {}
  Cubit(const Cubit&) = delete;
  Cubit& operator=(const Cubit&) = delete;
  virtual ~Cubit() = default;

  const S& state() const { return state_; }
  Stream<S> stream() const { return controller_.stream(); }
  bool isClosed() const { return closed_; }

  void emit(S next) {
    if (closed_ || state_ == next) return;
    state_ = std::move(next);
    controller_.add(state_);
  }

  virtual void close() {
    if (closed_) return;
    closed_ = true;
    controller_.close();
  }

 private:
  S state_;
  bool closed_ = false;
  StreamController<S> controller_;
};

}  // namespace plannora
