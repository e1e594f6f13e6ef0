#pragma once
// ResponseCacheStore: the stored answers of GET requests, in a SQLite file in the app's
// temporary directory, so that the app can show data while offline or while the backend fails.
//
// Every entry belongs to one identity (the signed-in user, the guest session, or nobody). An
// answer is only ever served to the identity that stored it, and storing an answer for a new
// identity first empties the store, so one person's data never reaches another, also when a
// guest becomes an account or another account signs in without the local clear.
//
// Lifetime: one per process for the whole run (shared by the cache options).
// Threading: every method is safe from any thread (a mutex guards the connection).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/device/sqlite_database.h"
#include "platform/device/store_error.h"

namespace plannora {

struct CachedResponse {
  int status = 200;
  std::string contentType;
  std::string body;
  std::int64_t storedAtMicros = 0;
};

class ResponseCacheStore {
 public:
  static StoreResult<std::shared_ptr<ResponseCacheStore>> open(const std::filesystem::path& file);

  // The entry stored under key for this identity, unless it is older than maxAgeMicros.
  std::optional<CachedResponse> get(std::string_view identity, std::string_view key,
                                    std::int64_t maxAgeMicros) const;
  StoreResult<void> put(std::string_view identity, std::string_view key, const CachedResponse& entry);
  StoreResult<void> remove(std::string_view key);
  // Removes every entry.
  StoreResult<void> clear();
  std::size_t size() const;

 private:
  explicit ResponseCacheStore(SqliteDatabase db) : db_(std::move(db)) {}

  mutable std::mutex mutex_;
  mutable SqliteDatabase db_;
};

}  // namespace plannora
