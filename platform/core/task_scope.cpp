#include "platform/core/task_scope.h"

#include <mutex>

#include <boost/asio/cancellation_type.hpp>

namespace plannora {
namespace core_detail {

// What a scope shares with its tasks: it outlives the scope while their frames do.
struct ScopeTasks {
  std::map<TaskId, std::shared_ptr<LaunchedTask>> pending;
};

namespace {

// Every pending task of the process, by id, for the tester's leftover check.
struct Registry {
  std::mutex mutex;
  TaskId nextId = 1;
  std::map<TaskId, std::string> pending;
};

Registry& registry() {
  static Registry r;
  return r;
}

}  // namespace

PendingTask::PendingTask(std::shared_ptr<ScopeTasks> scope, std::shared_ptr<LaunchedTask> task,
                         std::shared_ptr<const void> keepAlive)
    : scope_(std::move(scope)), task_(std::move(task)), keepAlive_(std::move(keepAlive)) {}

PendingTask::~PendingTask() {
  if (!task_) return;  // moved from
  scope_->pending.erase(task_->id);
  {
    std::lock_guard lock(registry().mutex);
    registry().pending.erase(task_->id);
  }
  // The owner goes last: its destructor may run here, with this task already off its scope.
  keepAlive_.reset();
}

}  // namespace core_detail

TaskScope::TaskScope() : tasks_(std::make_shared<core_detail::ScopeTasks>()), token_(std::make_shared<int>(0)) {}

TaskScope::~TaskScope() { cancelAll(); }

void TaskScope::cancelAll() {
  sequence_.check("TaskScope::cancelAll");
  if (!token_) return;
  // Closed first: from here on no resumption of these tasks runs and no launch starts.
  token_.reset();
  // Emitting may end a task's frames at once (an operation that completes inline), which
  // erases it from `pending`: walk a copy.
  std::vector<std::shared_ptr<core_detail::LaunchedTask>> tasks;
  for (const auto& [id, task] : tasks_->pending) tasks.push_back(task);
  for (const auto& task : tasks) task->signal.emit(boost::asio::cancellation_type::terminal);
}

std::size_t TaskScope::pending() const { return tasks_->pending.size(); }

std::shared_ptr<core_detail::LaunchedTask> TaskScope::registerTask(std::string name) {
  auto task = std::make_shared<core_detail::LaunchedTask>();
  task->name = std::move(name);
  {
    std::lock_guard lock(core_detail::registry().mutex);
    task->id = core_detail::registry().nextId++;
    core_detail::registry().pending.emplace(task->id, task->name);
  }
  tasks_->pending.emplace(task->id, task);
  return task;
}

TaskId TaskScope::nextTaskId() {
  std::lock_guard lock(core_detail::registry().mutex);
  return core_detail::registry().nextId;
}

std::vector<std::string> TaskScope::pendingTasksSince(TaskId first) {
  std::lock_guard lock(core_detail::registry().mutex);
  std::vector<std::string> names;
  for (auto it = core_detail::registry().pending.lower_bound(first); it != core_detail::registry().pending.end(); ++it)
    names.push_back(it->second);
  return names;
}

}  // namespace plannora
