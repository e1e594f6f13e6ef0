#pragma once
// BackgroundTaskScheduler: the phone's background-task scheduler, standing in for the
// platform's work manager. It keeps a registry of periodic tasks (unique name, task name,
// period, input) in a SQLite file of the data directory, so that whatever runs background work
// (`plannora-host --background TASK`, a timer of the host) reads the same list after a restart.
//
// Registering under a unique name that is already registered replaces that task (its task name,
// period and input). Inputs are JSON text and must never hold secrets: background work reads the
// session from the keychain itself.
//
// Lifetime: open one per process for as long as tasks are registered or read.
// Threading: every method is safe from any thread (a mutex guards the connection).
//
//   auto scheduler = BackgroundTaskScheduler::open(dataDir.path() / "background_tasks.sqlite");
//   (*scheduler)->registerPeriodicTask({.uniqueName = "refresh", .taskName = "refresh",
//                                       .frequency = std::chrono::hours(1), .inputJson = "{}"});
#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/device/sqlite_database.h"
#include "platform/device/store_error.h"

namespace plannora {

struct PeriodicTaskRegistration {
  std::string uniqueName;
  std::string taskName;
  std::chrono::seconds frequency{3600};
  std::string inputJson;  // "" for none
  bool operator==(const PeriodicTaskRegistration&) const = default;
};

class BackgroundTaskScheduler {
 public:
  static StoreResult<std::unique_ptr<BackgroundTaskScheduler>> open(const std::filesystem::path& file);

  // Adds the task, or replaces the one registered under the same unique name.
  StoreResult<void> registerPeriodicTask(const PeriodicTaskRegistration& task);
  // Removes every task.
  StoreResult<void> cancelAll();
  // Removes the task of that unique name; removing a missing one succeeds.
  StoreResult<void> cancelByUniqueName(std::string_view uniqueName);
  // The registered tasks, oldest registration first.
  StoreResult<std::vector<PeriodicTaskRegistration>> registeredTasks();

 private:
  explicit BackgroundTaskScheduler(SqliteDatabase db) : db_(std::move(db)) {}

  std::mutex mutex_;
  SqliteDatabase db_;
};

}  // namespace plannora
