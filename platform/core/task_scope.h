#pragma once
// TaskScope: the async work one object started, owned by that object.
//
// What: launch(name, task) starts `task` on the loop (clock().executor()); like spawn(), an
// exception escaping it goes to the crash handler under `name`. Each task is bound to an asio
// cancellation slot and runs on a GuardedExecutor tied to the scope:
//  - cancelAll() (the owner's close() or dispose(); also the destructor) closes the scope:
//    every pending task's current operation is cancelled (a delay, an HTTP request: the
//    transfer stops), and the task never resumes again: its frames are destroyed at its next
//    resume point, so no code after a co_await of it runs once the owner is closed. A launch
//    on a closed scope starts nothing.
//  - `keepAlive` (optional) is held until the task's frames are gone: a Cubit passes itself, so
//    its memory outlives every frame that points into it. A State passes nothing: the scope's
//    own liveness, checked on each resume, is its weak handle.
//  - pending() counts tasks whose frames still exist; the headless tester reads the process'
//    pending tasks after the tree is disposed and fails when one is left.
// The rules a task's code follows are written once, in task.h.
//
// Lifetime: declare the scope as the owner's LAST member, so it is destroyed (and its tasks
// cancelled) before any member a task could touch. Threading: loop thread only (checked in
// debug builds).
//
// Example:
//   class ProfileCubit : public Cubit<ProfileState> {
//     void load() { launch("load profile", fetch()); }   // Cubit::launch passes itself
//     Task<void> fetch() { auto r = co_await useCase_->call(NoParams{}); emit(...); }
//   };
#include <cstddef>
#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <boost/asio/cancellation_signal.hpp>
#include <boost/asio/co_spawn.hpp>

#include "platform/core/clock.h"
#include "platform/core/guarded_executor.h"
#include "platform/core/sequence_checker.h"
#include "platform/core/task.h"

namespace plannora {

using TaskId = std::uint64_t;

namespace core_detail {

struct ScopeTasks;

// One launched task: its name and the signal its cancellation slot is bound to. The signal
// must outlive the task's coroutine thread, so the completion handler holds it to the end.
struct LaunchedTask {
  TaskId id = 0;
  std::string name;
  boost::asio::cancellation_signal signal;
};

// Lives in the task's outermost frame: while it exists the task is pending. Its destructor (the
// frame's end, finished or dropped) removes the task from its scope and only then lets the
// owner go.
class PendingTask {
 public:
  PendingTask(std::shared_ptr<ScopeTasks> scope, std::shared_ptr<LaunchedTask> task,
              std::shared_ptr<const void> keepAlive);
  PendingTask(PendingTask&& other) noexcept = default;
  PendingTask& operator=(PendingTask&&) = delete;
  ~PendingTask();

 private:
  std::shared_ptr<ScopeTasks> scope_;
  std::shared_ptr<LaunchedTask> task_;
  std::shared_ptr<const void> keepAlive_;
};

template <class T>
Task<void> runPending(Task<T> task, PendingTask pending) {
  (void)pending;
  co_await std::move(task);
}

// The completion of a launched task. It has no associated executor, so asio delivers a
// cancellation to the task at once instead of dispatching it through the (guarded) executor.
struct LaunchCompletion {
  using cancellation_slot_type = boost::asio::cancellation_slot;
  std::shared_ptr<LaunchedTask> task;
  cancellation_slot_type get_cancellation_slot() const noexcept { return task->signal.slot(); }
  void operator()(std::exception_ptr error) const {
    if (error) reportCrash(error, task->name);
  }
};
// co_spawn emits a cancellation directly only for a completion without an associated executor.
static_assert(std::is_void_v<
              boost::asio::associated_executor<LaunchCompletion, Executor>::asio_associated_executor_is_unspecialised>);

}  // namespace core_detail

class TaskScope {
 public:
  TaskScope();
  ~TaskScope();
  TaskScope(const TaskScope&) = delete;
  TaskScope& operator=(const TaskScope&) = delete;

  template <class T>
  void launch(std::string name, Task<T> task, std::shared_ptr<const void> keepAlive = nullptr) {
    sequence_.check("TaskScope::launch");
    if (!token_) return;  // closed: the owner is closing or gone, nothing new starts
    Executor ex = GuardedExecutor(clock().executor(), token_);
    auto launched = registerTask(std::move(name));
    core_detail::PendingTask pending(tasks_, launched, std::move(keepAlive));
    auto body = core_detail::runPending<T>(std::move(task), std::move(pending));
    boost::asio::co_spawn(std::move(ex), std::move(body), core_detail::LaunchCompletion{std::move(launched)});
  }

  // Cancels every pending task and closes the scope. Idempotent.
  void cancelAll();
  bool isClosed() const { return !token_; }
  // Tasks of this scope whose frames still exist (cancelled ones until their frames are gone).
  std::size_t pending() const;

  // The id the next launched task in the process gets.
  static TaskId nextTaskId();
  // The names of the process' pending tasks launched with an id >= `first`, oldest first.
  static std::vector<std::string> pendingTasksSince(TaskId first);

 private:
  std::shared_ptr<core_detail::LaunchedTask> registerTask(std::string name);

  std::shared_ptr<core_detail::ScopeTasks> tasks_;
  std::shared_ptr<const int> token_;
  SequenceChecker sequence_;
};

}  // namespace plannora
