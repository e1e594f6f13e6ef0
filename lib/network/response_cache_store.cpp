/*
 * Keeps HTTP answers as rows of one SQLite table, one row per cache key, with the identity that
 * owns it and the time it was stored. open() prepares the directory, file and table and hands out
 * the store; after that, each method takes the mutex and runs its statements on the single
 * connection. Reads treat a database error as a miss, while writes return the error to the caller.
 */
#include "lib/network/response_cache_store.h"

#include "platform/core/clock.h"
#include "platform/device/data_dir.h"

namespace plannora {

StoreResult<std::shared_ptr<ResponseCacheStore>> ResponseCacheStore::open(
    const std::filesystem::path& file) {
  // SQLite creates a missing file but not a missing directory, so this has to come before the
  // open.
  if (auto made = DataDir::createDirectories(file.parent_path()); !made) {
    return std::unexpected(made.error());
  }
  // A cache: an answer lost to a power cut is fetched again, so no commit waits for the disk.
  auto db = SqliteDatabase::open(file, {.fileMode = 0600, .flushEachCommit = false});
  if (!db) return std::unexpected(db.error());
  if (auto created = db->exec(
          "CREATE TABLE IF NOT EXISTS responses ("
          " cache_key TEXT PRIMARY KEY, identity TEXT NOT NULL, status INTEGER NOT NULL,"
          " content_type TEXT NOT NULL, body BLOB NOT NULL, stored_at INTEGER NOT NULL)");
      !created) {
    return std::unexpected(created.error());
  }
  // The constructor is private, which rules out std::make_shared here.
  return std::shared_ptr<ResponseCacheStore>(new ResponseCacheStore(std::move(*db)));
}

std::optional<CachedResponse> ResponseCacheStore::get(std::string_view identity, std::string_view key,
                                                      std::int64_t maxAgeMicros) const {
  std::lock_guard lock(mutex_);
  // The identity is part of the condition, so a key stored by someone else looks the same as a key
  // that was never stored.
  auto statement = db_.prepare(
      "SELECT status, content_type, body, stored_at FROM responses WHERE cache_key = ? AND identity = ?");
  if (!statement) return std::nullopt;
  statement->bindAll(key, identity);
  auto row = statement->step();
  if (!row || !*row) return std::nullopt;
  CachedResponse entry{.status = static_cast<int>(statement->columnInt(0)),
                       .contentType = statement->columnText(1),
                       .body = statement->columnText(2),
                       .storedAtMicros = statement->columnInt(3)};
  // The limit itself still counts as fresh: with maxAgeMicros 60000000, an entry is served at
  // exactly 60 seconds and missed one microsecond later. An entry that is too old is not deleted
  // here; it stays until put(), remove() or clear() replaces or removes it.
  if (clock().nowMicros() - entry.storedAtMicros > maxAgeMicros) return std::nullopt;
  return entry;
}

StoreResult<void> ResponseCacheStore::put(std::string_view identity, std::string_view key,
                                          const CachedResponse& entry) {
  std::lock_guard lock(mutex_);
  // Dropping the other identities' rows and adding the new one belong to one transaction. The
  // delete comes first, and its failure returns before the insert, so no row is added beside those
  // of another identity.
  return db_.inTransaction([&]() -> StoreResult<void> {
    auto others = db_.prepare("DELETE FROM responses WHERE identity <> ?");
    if (!others) return std::unexpected(others.error());
    if (auto ran = others->bind(1, identity).run(); !ran) return ran;
    auto insert = db_.prepare(
        "INSERT OR REPLACE INTO responses (cache_key, identity, status, content_type, body, stored_at)"
        " VALUES (?, ?, ?, ?, ?, ?)");
    if (!insert) return std::unexpected(insert.error());
    // The time stored is the clock's now; entry.storedAtMicros is not used, so callers need not
    // fill it in.
    insert->bindAll(key, identity, entry.status, entry.contentType, entry.body, clock().nowMicros());
    return insert->run();
  });
}

StoreResult<void> ResponseCacheStore::remove(std::string_view key) {
  std::lock_guard lock(mutex_);
  auto statement = db_.prepare("DELETE FROM responses WHERE cache_key = ?");
  if (!statement) return std::unexpected(statement.error());
  // No identity is needed because cache_key alone is the primary key. A key that is not there
  // matches no row and still counts as success.
  return statement->bind(1, key).run();
}

StoreResult<void> ResponseCacheStore::clear() {
  std::lock_guard lock(mutex_);
  return db_.exec("DELETE FROM responses");
}

std::size_t ResponseCacheStore::size() const {
  std::lock_guard lock(mutex_);
  auto statement = db_.prepare("SELECT COUNT(*) FROM responses");
  // A failed count also gives 0, so 0 does not prove that the store is empty.
  if (!statement) return 0;
  auto row = statement->step();
  if (!row || !*row) return 0;
  return static_cast<std::size_t>(statement->columnInt(0));
}

}  // namespace plannora
