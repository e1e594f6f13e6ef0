#pragma once
// Cubit<S>: a state holder that emits immutable states to a broadcast stream.
//
// Lifecycle (asserted in debug builds):
//  1. constructed with its initial state (not emitted on the stream), owned by a shared_ptr;
//  2. emit(s): when s differs (!=) from state(), state() becomes s and s goes to stream()
//     subscribers; an emit equal to the current state is dropped;
//  3. launch(name, task): starts async work owned by the cubit (see TaskScope): the task keeps
//     the cubit alive until its frames are gone;
//  4. close(): cancels the cubit's tasks (none of their code runs afterwards), ends the stream
//     (subscribers' onDone run) and isClosed() is true; later emits are ignored and later
//     launches start nothing.
// Lifetime: owned by whoever provides it (a page, a dependency scope) through a shared_ptr;
// close it before dropping it so subscribers see the end and its tasks stop. Subclasses
// override close() to stop their own work and must call Cubit<S>::close(). The rules for the
// tasks' code are in task.h.
// Threading: loop thread only (checked in debug builds).
//
// Example:
//   class CounterCubit : public Cubit<int> {
//    public:
//     CounterCubit() : Cubit(0) {}
//     void increment() { emit(state() + 1); }
//     void sync() { launch("sync counter", upload()); }
//    private:
//     Task<void> upload() { int saved = co_await api_->save(state()); emit(saved); }
//   };
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/core/sequence_checker.h"
#include "platform/core/stream.h"
#include "platform/core/task.h"
#include "platform/core/task_scope.h"

namespace plannora {

template <class S>
class Cubit : public std::enable_shared_from_this<Cubit<S>> {
 public:
  explicit Cubit(S initial) : state_(std::move(initial)) {}
  Cubit(const Cubit&) = delete;
  Cubit& operator=(const Cubit&) = delete;
  virtual ~Cubit() = default;

  const S& state() const { return state_; }
  Stream<S> stream() const { return controller_.stream(); }
  bool isClosed() const { return closed_; }

  void emit(S next) {
    sequence_.check("Cubit::emit");
    if (closed_ || state_ == next) return;
    state_ = std::move(next);
    controller_.add(state_);
  }

  virtual void close() {
    sequence_.check("Cubit::close");
    if (closed_) return;
    closed_ = true;
    tasks_.cancelAll();
    controller_.close();
  }

 protected:
  // Starts `task` owned by this cubit. Throws std::logic_error when the cubit is not owned by
  // a shared_ptr (the task could not keep it alive).
  template <class T>
  void launch(std::string name, Task<T> task) {
    sequence_.check("Cubit::launch");
    auto self = this->weak_from_this().lock();
    if (!self)
      throw std::logic_error("Cubit::launch(\"" + name +
                             "\") on a cubit not owned by a shared_ptr: create it with std::make_shared");
    tasks_.launch(std::move(name), std::move(task), std::move(self));
  }

 private:
  S state_;
  bool closed_ = false;
  StreamController<S> controller_;
  SequenceChecker sequence_;
  TaskScope tasks_;  // last: destroyed first, cancelling its tasks before anything they touch
};

}  // namespace plannora
