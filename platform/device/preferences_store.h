#pragma once
// The phone's user-defaults preferences: typed values (bool, int, double, string, string list)
// under string keys, in a SQLite file of the data directory.
//
// Reads come from an in-memory copy loaded at open() and never touch the disk. Every write goes
// to the file first (its own transaction) and then to the copy, so the copy always matches what
// this process last committed. Another process (the background process) may write the same
// file; its writes show here only after reload(). The last writer of a key wins.
//
// A read of the wrong type gives no value: getInt() on a stored double is std::nullopt.
//
// Lifetime: one per process for the whole run (open() it at start-up).
// Threading: every method is safe from any thread (a mutex guards the copy and the connection).
//
//   auto prefs = PreferencesStore::open(dataDir.preferencesFile());
//   (*prefs)->setBool("first_run", false);
//   bool firstRun = (*prefs)->getBool("first_run").value_or(true);
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/sqlite_database.h"
#include "platform/device/store_error.h"
#include "platform/device/store_value.h"

namespace plannora {

class PreferencesStore {
 public:
  // Opens (creating when missing) the file and loads the copy.
  static StoreResult<std::unique_ptr<PreferencesStore>> open(const std::filesystem::path& file);

  std::optional<bool> getBool(std::string_view key) const { return getAs<bool>(key); }
  std::optional<std::int64_t> getInt(std::string_view key) const { return getAs<std::int64_t>(key); }
  std::optional<double> getDouble(std::string_view key) const { return getAs<double>(key); }
  std::optional<std::string> getString(std::string_view key) const { return getAs<std::string>(key); }
  std::optional<std::vector<std::string>> getStringList(std::string_view key) const {
    return getAs<std::vector<std::string>>(key);
  }
  std::optional<StoreValue> get(std::string_view key) const;
  bool containsKey(std::string_view key) const;
  std::set<std::string> getKeys() const;

  StoreResult<void> setBool(std::string_view key, bool value) { return set(key, value); }
  StoreResult<void> setInt(std::string_view key, std::int64_t value) { return set(key, value); }
  StoreResult<void> setDouble(std::string_view key, double value) { return set(key, value); }
  StoreResult<void> setString(std::string_view key, std::string_view value) {
    return set(key, std::string(value));
  }
  StoreResult<void> setStringList(std::string_view key, std::vector<std::string> value) {
    return set(key, std::move(value));
  }
  StoreResult<void> set(std::string_view key, StoreValue value);

  // Removing a missing key succeeds.
  StoreResult<void> remove(std::string_view key);
  // Removes every key.
  StoreResult<void> clear();
  // Re-reads the file into the copy (keeps the old copy when the read fails).
  StoreResult<void> reload();

 private:
  explicit PreferencesStore(SqliteDatabase db) : db_(std::move(db)) {}
  StoreResult<void> reloadLocked();

  template <class T>
  std::optional<T> getAs(std::string_view key) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    if (const T* value = std::get_if<T>(&it->second)) return *value;
    return std::nullopt;
  }

  mutable std::mutex mutex_;
  SqliteDatabase db_;
  std::map<std::string, StoreValue, std::less<>> values_;
};

}  // namespace plannora
