/*
 * Keeps the list of periodic tasks in one SQLite table, so it outlives the process. open()
 * prepares the directory and the table before a scheduler exists; afterwards each method locks the
 * mutex and runs a single statement. Nothing here runs a task: callers read the list with
 * registeredTasks() and act on it. Database errors come back labelled with the step that failed.
 */
#include "platform/device/background_task_scheduler.h"

#include "platform/device/data_dir.h"
#include "platform/device/sqlite_statement.h"

namespace plannora {
namespace {

StoreError backgroundTaskError(StoreError error, std::string_view what) {
  error.message = "background tasks: " + std::string(what) + ": " + error.message;
  return error;
}

}  // namespace

StoreResult<std::unique_ptr<BackgroundTaskScheduler>> BackgroundTaskScheduler::open(const std::filesystem::path& file) {
  // A bare file name has an empty parent path, and then there is no directory to create.
  if (file.has_parent_path()) {
    if (auto made = DataDir::createDirectories(file.parent_path()); !made)
      return std::unexpected(backgroundTaskError(made.error(), "open"));
  }
  auto db = SqliteDatabase::open(file);
  if (!db) return std::unexpected(backgroundTaskError(db.error(), "open"));
  // `seq` orders the registrations; a replacement keeps the place of the first one.
  auto made = db->exec(
      "CREATE TABLE IF NOT EXISTS periodic_tasks ("
      " seq INTEGER PRIMARY KEY AUTOINCREMENT, unique_name TEXT UNIQUE NOT NULL,"
      " task_name TEXT NOT NULL, frequency_seconds INTEGER NOT NULL, input TEXT NOT NULL)");
  if (!made) return std::unexpected(backgroundTaskError(made.error(), "open"));
  return std::unique_ptr<BackgroundTaskScheduler>(new BackgroundTaskScheduler(std::move(*db)));
}

StoreResult<void> BackgroundTaskScheduler::registerPeriodicTask(const PeriodicTaskRegistration& task) {
  // The unique name is the key for replacing and cancelling, so an empty one is refused before the
  // database is touched.
  if (task.uniqueName.empty())
    return std::unexpected(StoreError{StoreError::Kind::InvalidArgument, "background tasks: empty unique name"});
  std::lock_guard lock(mutex_);
  // An upsert rather than a delete and insert, because it keeps the row's seq. Registering
  // refresh, widgets and refresh again leaves refresh first with its new data. A task that was
  // cancelled and registered again goes last, since AUTOINCREMENT does not reuse numbers.
  auto statement = db_.prepare(
      "INSERT INTO periodic_tasks (unique_name, task_name, frequency_seconds, input) VALUES (?1, ?2, ?3, ?4)"
      " ON CONFLICT(unique_name) DO UPDATE SET task_name = excluded.task_name,"
      " frequency_seconds = excluded.frequency_seconds, input = excluded.input");
  if (!statement) return std::unexpected(backgroundTaskError(statement.error(), "register"));
  // The values must follow the order ?1 to ?4. The period is stored as whole seconds, so one hour
  // becomes 3600, and registeredTasks() reads it back in the same unit.
  statement->bindAll(task.uniqueName, task.taskName, static_cast<std::int64_t>(task.frequency.count()), task.inputJson);
  if (auto done = statement->run(); !done) return std::unexpected(backgroundTaskError(done.error(), "register"));
  return {};
}

StoreResult<void> BackgroundTaskScheduler::cancelAll() {
  std::lock_guard lock(mutex_);
  if (auto done = db_.exec("DELETE FROM periodic_tasks"); !done)
    return std::unexpected(backgroundTaskError(done.error(), "cancel all"));
  return {};
}

// A DELETE that matches no row is still a success in SQLite, so an unknown name needs no check.
StoreResult<void> BackgroundTaskScheduler::cancelByUniqueName(std::string_view uniqueName) {
  std::lock_guard lock(mutex_);
  auto statement = db_.prepare("DELETE FROM periodic_tasks WHERE unique_name = ?1");
  if (!statement) return std::unexpected(backgroundTaskError(statement.error(), "cancel"));
  if (auto done = statement->bind(1, uniqueName).run(); !done) return std::unexpected(backgroundTaskError(done.error(), "cancel"));
  return {};
}

StoreResult<std::vector<PeriodicTaskRegistration>> BackgroundTaskScheduler::registeredTasks() {
  std::lock_guard lock(mutex_);
  auto statement = db_.prepare(
      "SELECT unique_name, task_name, frequency_seconds, input FROM periodic_tasks ORDER BY seq");
  if (!statement) return std::unexpected(backgroundTaskError(statement.error(), "read"));
  std::vector<PeriodicTaskRegistration> tasks;
  // Each step has three outcomes: an error, the end of the rows, or a row to read. An error drops
  // the tasks gathered so far, so a caller never takes a partial list for the full one.
  for (;;) {
    auto row = statement->step();
    if (!row) return std::unexpected(backgroundTaskError(row.error(), "read"));
    if (!*row) break;
    // Column numbers count from 0 in the order of the SELECT, so a change there must be matched
    // here.
    tasks.push_back({.uniqueName = statement->columnText(0),
                     .taskName = statement->columnText(1),
                     .frequency = std::chrono::seconds(statement->columnInt(2)),
                     .inputJson = statement->columnText(3)});
  }
  return tasks;
}

}  // namespace plannora
