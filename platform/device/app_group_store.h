#pragma once
// The app-group suite: a named key-value store that separate programs share (the app, its
// background process and the widget programs). One SQLite file per suite, named after the
// suite, in the data directory's shared app-group directory.
//
// Typed values (bool, int, double, string). There is no in-memory copy: every get reads the
// file, so a reader in another process always sees the last committed write. A write does not
// wait for the disk (the App writes the widgets' values one by one from its UI thread): like
// the phone's shared defaults, a power cut may lose the last writes, a crash of a program does
// not. A read of the wrong type gives no value.
//
// Widget reloads: the app asks for the widgets of one kind (or all) to be redrawn with
// reloadTimelines(kind) / reloadAllTimelines(). Each request is stored with a fresh generation
// number; a widget program remembers reloadGeneration(itsKind) and redraws when it grows.
//
// Lifetime: open one per suite per process, for as long as it is needed.
// Threading: every method is safe from any thread.
//
//   auto suite = AppGroupStore::open(dataDir.appGroupDirectory(), "group.com.plannora.app");
//   (*suite)->setString("_theme", "dark");
//   (*suite)->reloadAllTimelines();
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/device/sqlite_database.h"
#include "platform/device/store_error.h"
#include "platform/device/store_value.h"

namespace plannora {

class AppGroupStore {
 public:
  // Opens (creating the directory and file when missing) the suite's file. The suite name is a
  // file name, so it may hold only letters, digits, '.', '-' and '_', and must not start with
  // '.'; anything else is an InvalidArgument error.
  static StoreResult<std::unique_ptr<AppGroupStore>> open(const std::filesystem::path& directory,
                                                          std::string_view suiteName);

  const std::string& suiteName() const { return suiteName_; }

  StoreResult<std::optional<bool>> getBool(std::string_view key) { return getAs<bool>(key); }
  StoreResult<std::optional<std::int64_t>> getInt(std::string_view key) {
    return getAs<std::int64_t>(key);
  }
  StoreResult<std::optional<double>> getDouble(std::string_view key) { return getAs<double>(key); }
  StoreResult<std::optional<std::string>> getString(std::string_view key) {
    return getAs<std::string>(key);
  }

  StoreResult<void> setBool(std::string_view key, bool value) { return set(key, value); }
  StoreResult<void> setInt(std::string_view key, std::int64_t value) { return set(key, value); }
  StoreResult<void> setDouble(std::string_view key, double value) { return set(key, value); }
  StoreResult<void> setString(std::string_view key, std::string_view value) {
    return set(key, std::string(value));
  }

  // Asks the widgets of one kind ("GlanceWidget", ...) to redraw.
  StoreResult<void> reloadTimelines(std::string_view kind);
  // Asks every widget to redraw.
  StoreResult<void> reloadAllTimelines();
  // The generation of the latest request that covers `kind` (its own or a reload of all);
  // 0 when there was none. Generations only grow, across all kinds.
  StoreResult<std::int64_t> reloadGeneration(std::string_view kind);

 private:
  AppGroupStore(SqliteDatabase db, std::string suiteName)
      : db_(std::move(db)), suiteName_(std::move(suiteName)) {}

  StoreResult<std::optional<StoreValue>> get(std::string_view key);
  StoreResult<void> set(std::string_view key, StoreValue value);

  template <class T>
  StoreResult<std::optional<T>> getAs(std::string_view key) {
    auto value = get(key);
    if (!value) return std::unexpected(value.error());
    if (!*value) return std::optional<T>();
    if (const T* typed = std::get_if<T>(&**value)) return std::optional<T>(*typed);
    return std::optional<T>();
  }

  std::mutex mutex_;
  SqliteDatabase db_;
  std::string suiteName_;
};

}  // namespace plannora
