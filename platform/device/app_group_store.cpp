/*
 * Stores typed values and widget reload requests in one SQLite file per suite. open() checks the
 * name, creates the directory and both tables, and only then builds the store, so the other
 * methods can rely on the schema. Values pass through get() and set(), which keep a type tag
 * beside the value; reload requests go to a second table of generation numbers. The methods that
 * touch the connection lock one mutex for their whole run, and database failures gain the suite's
 * name and the failed step.
 */
#include "platform/device/app_group_store.h"

#include <algorithm>

#include "platform/device/data_dir.h"

namespace plannora {
namespace {

// Stands for "every kind" in the reload table; not a valid widget kind.
constexpr std::string_view kAllKinds = "*";

// The name becomes part of a path, so separators must not get through. Inner dots are fine:
// "group.com" passes, while ".." fails on its first character.
bool isValidSuiteName(std::string_view name) {
  if (name.empty() || name.front() == '.') return false;
  return std::ranges::all_of(name, [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           c == '.' || c == '-' || c == '_';
  });
}

StoreError appGroupError(StoreError error, std::string_view suite, std::string_view what) {
  error.message = "app group " + std::string(suite) + ": " + std::string(what) + ": " + error.message;
  return error;
}

}  // namespace

StoreResult<std::unique_ptr<AppGroupStore>> AppGroupStore::open(
    const std::filesystem::path& directory, std::string_view suiteName) {
  if (!isValidSuiteName(suiteName)) {
    return std::unexpected(StoreError{StoreError::Kind::InvalidArgument,
                                      "app group: invalid suite name \"" + std::string(suiteName) + "\""});
  }
  // SQLite creates a missing file but not a missing directory, so this has to come before the
  // open.
  if (auto made = DataDir::createDirectories(directory); !made) {
    return std::unexpected(appGroupError(made.error(), suiteName, "open"));
  }
  auto db = SqliteDatabase::open(directory / (std::string(suiteName) + ".sqlite"), {.flushEachCommit = false});
  if (!db) return std::unexpected(appGroupError(db.error(), suiteName, "open"));
  // The value column has no declared type, so SQLite stores what is bound without converting it.
  // IF NOT EXISTS lets a second process open a suite that is already in use.
  auto made = db->exec(
      "CREATE TABLE IF NOT EXISTS suite_values ("
      " key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value);"
      "CREATE TABLE IF NOT EXISTS widget_reloads ("
      " kind TEXT PRIMARY KEY NOT NULL, generation INTEGER NOT NULL)");
  if (!made) return std::unexpected(appGroupError(made.error(), suiteName, "open"));
  // The constructor is private, so std::make_unique could not call it.
  return std::unique_ptr<AppGroupStore>(new AppGroupStore(std::move(*db), std::string(suiteName)));
}

StoreResult<std::optional<StoreValue>> AppGroupStore::get(std::string_view key) {
  std::lock_guard lock(mutex_);
  auto statement = db_.prepare("SELECT type, value FROM suite_values WHERE key = ?1");
  if (!statement) return std::unexpected(appGroupError(statement.error(), suiteName_, "get"));
  auto row = statement->bind(1, key).step();
  if (!row) return std::unexpected(appGroupError(row.error(), suiteName_, "get"));
  // No row means the key was never set, which is a success with no value rather than an error.
  if (!*row) return std::optional<StoreValue>();
  return readStoreValue(*statement, 0, 1);
}

StoreResult<void> AppGroupStore::set(std::string_view key, StoreValue value) {
  std::lock_guard lock(mutex_);
  // Type and value are replaced in the same statement, so a key can change type without a reader
  // seeing the new tag with the old value.
  auto statement = db_.prepare(
      "INSERT INTO suite_values (key, type, value) VALUES (?1, ?2, ?3)"
      " ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value");
  if (!statement) return std::unexpected(appGroupError(statement.error(), suiteName_, "set"));
  statement->bind(1, key);
  bindStoreValue(*statement, 2, 3, value);
  if (auto done = statement->run(); !done) {
    return std::unexpected(appGroupError(done.error(), suiteName_, "set"));
  }
  return {};
}

StoreResult<void> AppGroupStore::reloadTimelines(std::string_view kind) {
  std::lock_guard lock(mutex_);
  // One statement, so reading the highest generation and writing the next one is atomic even
  // when two processes ask at once.
  auto statement = db_.prepare(
      "INSERT INTO widget_reloads (kind, generation)"
      " VALUES (?1, (SELECT coalesce(max(generation), 0) + 1 FROM widget_reloads))"
      " ON CONFLICT(kind) DO UPDATE SET generation = excluded.generation");
  if (!statement) return std::unexpected(appGroupError(statement.error(), suiteName_, "reload"));
  if (auto done = statement->bind(1, kind).run(); !done) {
    return std::unexpected(appGroupError(done.error(), suiteName_, "reload"));
  }
  return {};
}

// Takes no lock here: reloadTimelines() locks the mutex, which is not recursive.
StoreResult<void> AppGroupStore::reloadAllTimelines() { return reloadTimelines(kAllKinds); }

// Takes the larger of the kind's own row and the row for all kinds. With GlanceWidget at 1 and a
// reload of all at 3, the answer is 3. This works because new numbers come from the maximum of the
// whole table; with separate counters, a kind already at 5 would hide a reload of all numbered 1.
StoreResult<std::int64_t> AppGroupStore::reloadGeneration(std::string_view kind) {
  std::lock_guard lock(mutex_);
  auto statement = db_.prepare(
      "SELECT coalesce(max(generation), 0) FROM widget_reloads WHERE kind = ?1 OR kind = ?2");
  if (!statement) return std::unexpected(appGroupError(statement.error(), suiteName_, "reload"));
  auto row = statement->bindAll(kind, kAllKinds).step();
  if (!row) return std::unexpected(appGroupError(row.error(), suiteName_, "reload"));
  // An aggregate without GROUP BY yields one row even when nothing matches, so there is no empty
  // case to handle.
  return statement->columnInt(0);
}

}  // namespace plannora
