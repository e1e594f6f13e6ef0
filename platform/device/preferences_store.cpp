/*
 * Keeps typed preferences in one SQLite table and mirrors them in a map. open() creates the table
 * and fills the map; reads then use the map alone, while a write changes the table first and the
 * map only once that has succeeded. One mutex covers both, so a reader never sees a half-made
 * change. Failures come back as StoreError values that name the operation.
 */
#include "platform/device/preferences_store.h"

namespace plannora {
namespace {

// Takes the error by value and changes only its message, so the kind survives; a failed open reads
// "preferences: open: " and then the original message.
StoreError preferencesError(StoreError error, std::string_view what) {
  error.message = "preferences: " + std::string(what) + ": " + error.message;
  return error;
}

}  // namespace

StoreResult<std::unique_ptr<PreferencesStore>> PreferencesStore::open(
    const std::filesystem::path& file) {
  auto db = SqliteDatabase::open(file);
  if (!db) return std::unexpected(preferencesError(db.error(), "open"));
  // The value column has no declared type, so SQLite converts nothing on insert: 3.0 is not turned
  // into an integer, nor the text "12" into a number.
  auto made = db->exec(
      "CREATE TABLE IF NOT EXISTS preferences ("
      " key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)");
  if (!made) return std::unexpected(preferencesError(made.error(), "open"));
  // The constructor is private, so std::make_unique could not call it.
  std::unique_ptr<PreferencesStore> store(new PreferencesStore(std::move(*db)));
  // reloadLocked() expects the mutex to be held. Declared after store, the lock is released before
  // a failed load destroys the mutex.
  std::lock_guard lock(store->mutex_);
  if (auto loaded = store->reloadLocked(); !loaded) return std::unexpected(loaded.error());
  return store;
}

std::optional<StoreValue> PreferencesStore::get(std::string_view key) const {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

bool PreferencesStore::containsKey(std::string_view key) const {
  std::lock_guard lock(mutex_);
  return values_.contains(key);
}

std::set<std::string> PreferencesStore::getKeys() const {
  std::lock_guard lock(mutex_);
  std::set<std::string> keys;
  for (const auto& entry : values_) keys.insert(entry.first);
  return keys;
}

StoreResult<void> PreferencesStore::set(std::string_view key, StoreValue value) {
  std::lock_guard lock(mutex_);
  // One statement inserts or overwrites; the type is replaced along with the value, so a key can
  // change from int to string.
  auto statement = db_.prepare(
      "INSERT INTO preferences (key, type, value) VALUES (?1, ?2, ?3)"
      " ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value");
  if (!statement) return std::unexpected(preferencesError(statement.error(), "set"));
  statement->bind(1, key);
  bindStoreValue(*statement, 2, 3, value);
  if (auto done = statement->run(); !done) return std::unexpected(preferencesError(done.error(), "set"));
  // Reached only after the write succeeded; a failed one returns above and leaves the old value
  // readable.
  values_.insert_or_assign(std::string(key), std::move(value));
  return {};
}

StoreResult<void> PreferencesStore::remove(std::string_view key) {
  std::lock_guard lock(mutex_);
  auto statement = db_.prepare("DELETE FROM preferences WHERE key = ?1");
  if (!statement) return std::unexpected(preferencesError(statement.error(), "remove"));
  if (auto done = statement->bind(1, key).run(); !done) {
    return std::unexpected(preferencesError(done.error(), "remove"));
  }
  // find() accepts the string_view through std::less<>, so no temporary std::string is needed to
  // erase.
  if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
  return {};
}

StoreResult<void> PreferencesStore::clear() {
  std::lock_guard lock(mutex_);
  if (auto done = db_.exec("DELETE FROM preferences"); !done) {
    return std::unexpected(preferencesError(done.error(), "clear"));
  }
  values_.clear();
  return {};
}

StoreResult<void> PreferencesStore::reload() {
  std::lock_guard lock(mutex_);
  return reloadLocked();
}

// The caller must hold mutex_, which is not recursive, so locking here again would be an error.
// Rows are collected in a separate map and swapped in at the end, so a failure halfway leaves the
// old copy whole.
StoreResult<void> PreferencesStore::reloadLocked() {
  auto statement = db_.prepare("SELECT key, type, value FROM preferences");
  if (!statement) return std::unexpected(preferencesError(statement.error(), "reload"));
  std::map<std::string, StoreValue, std::less<>> fresh;
  for (;;) {
    // Three outcomes: an error, false when the rows are used up, or true with a row ready to read.
    auto row = statement->step();
    if (!row) return std::unexpected(preferencesError(row.error(), "reload"));
    if (!*row) break;
    // A row of a type this build does not know is left out rather than failing the load.
    if (auto value = readStoreValue(*statement, 1, 2)) {
      fresh.emplace(statement->columnText(0), std::move(*value));
    }
  }
  values_ = std::move(fresh);
  return {};
}

}  // namespace plannora
