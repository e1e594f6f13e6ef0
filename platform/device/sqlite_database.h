#pragma once
// One SQLite connection, opened in WAL mode with a busy timeout so that several processes (the
// app, its background process, the widget programs) can share a file: writers queue for up to
// kBusyTimeoutMs instead of failing at once, and readers never block writers.
//
// Lifetime: move-only owner of the connection; statements it prepares must not outlive it.
// Threading: one thread at a time (the stores that own a connection hold a mutex).
#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/device/sqlite_statement.h"
#include "platform/device/store_error.h"

struct sqlite3;

namespace plannora {

class SqliteDatabase {
 public:
  static constexpr int kBusyTimeoutMs = 5000;

  struct Options {
    // When set, the file is created with exactly this mode (umask does not apply) and an
    // existing file is set to it. SQLite gives its -wal and -shm files the same mode.
    std::optional<mode_t> fileMode;
    // Whether a commit waits until the disk holds it. Off, a commit is written to the file and
    // seen by every process at once and outlives a crash of the program, but the last commits
    // before a power loss or a crash of the system may be lost (the file stays whole). For
    // stores that are written often from the UI thread and can lose a last write (a cache,
    // the values the widgets show), where each flush would hold the thread up.
    bool flushEachCommit = true;
  };

  static StoreResult<SqliteDatabase> open(const std::filesystem::path& file, Options options);
  static StoreResult<SqliteDatabase> open(const std::filesystem::path& file) {
    return open(file, Options{});
  }

  SqliteDatabase(SqliteDatabase&& other) noexcept
      : db_(std::exchange(other.db_, nullptr)), statements_(std::move(other.statements_)) {}
  SqliteDatabase& operator=(SqliteDatabase&& other) noexcept;
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;
  ~SqliteDatabase();

  // Runs one or more statements that return no rows.
  StoreResult<void> exec(std::string_view sql);
  // One statement; compiled once and kept for the next prepare of the same text.
  StoreResult<SqliteStatement> prepare(std::string_view sql);

  // Runs body() inside BEGIN IMMEDIATE ... COMMIT; an error from body or from the commit rolls
  // the transaction back and is returned.
  template <class Body>
  StoreResult<void> inTransaction(Body&& body) {
    if (auto begun = exec("BEGIN IMMEDIATE"); !begun) return begun;
    StoreResult<void> result = std::forward<Body>(body)();
    if (result) result = exec("COMMIT");
    if (!result) (void)exec("ROLLBACK");
    return result;
  }

 private:
  explicit SqliteDatabase(sqlite3* db) : db_(db), statements_(std::make_unique<StatementCache>()) {}
  StoreError lastError(std::string_view what) const;

  sqlite3* db_;
  // On the heap, so the statements out there find it after the database object moves.
  std::unique_ptr<StatementCache> statements_;
};

}  // namespace plannora
