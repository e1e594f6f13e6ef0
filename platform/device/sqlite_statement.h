#pragma once
// A prepared SQLite statement: bind parameters (1-based, as SQLite counts), step through rows,
// read columns (0-based). Text is bound as a copy, so arguments may be temporaries.
//
// Lifetime: must not outlive the SqliteDatabase that prepared it. A statement prepared by a
// database goes back to that database's StatementCache when it goes, reset and unbound.
// Threading: as its database (one thread at a time).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/store_error.h"

struct sqlite3;
struct sqlite3_stmt;

namespace plannora {

// The statements a database keeps compiled for the next prepare of the same SQL: a store runs
// the same few statements over and over (a value written, a token read for every request), and
// compiling one costs more than running it.
class StatementCache {
 public:
  static constexpr std::size_t kMaxIdle = 32;

  StatementCache() = default;
  StatementCache(const StatementCache&) = delete;
  StatementCache& operator=(const StatementCache&) = delete;
  ~StatementCache();  // finalizes what it keeps

  // An idle statement compiled from exactly `sql`, now the caller's; nullptr when there is none.
  sqlite3_stmt* take(std::string_view sql);
  // Takes back a statement the caller is done with: reset (so it holds no read open) and
  // unbound. Beyond kMaxIdle it is finalized instead.
  void give(sqlite3_stmt* stmt);
  std::size_t idle() const { return idle_.size(); }

 private:
  std::vector<sqlite3_stmt*> idle_;
};

class SqliteStatement {
 public:
  // `home`: where the statement goes when this object is done with it (nullptr: finalized).
  SqliteStatement(sqlite3* db, sqlite3_stmt* stmt, StatementCache* home = nullptr)
      : db_(db), stmt_(stmt), home_(home) {}
  SqliteStatement(SqliteStatement&& other) noexcept;
  SqliteStatement& operator=(SqliteStatement&& other) noexcept;
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;
  ~SqliteStatement();

  SqliteStatement& bind(int index, std::string_view text);
  SqliteStatement& bind(int index, const char* text) { return bind(index, std::string_view(text)); }
  SqliteStatement& bind(int index, std::int64_t value);
  SqliteStatement& bind(int index, int value) { return bind(index, std::int64_t{value}); }
  SqliteStatement& bind(int index, double value);

  template <class... Args>
  SqliteStatement& bindAll(const Args&... args) {
    int index = 0;
    (bind(++index, args), ...);
    return *this;
  }

  // true: a row is ready to read; false: the statement has finished.
  StoreResult<bool> step();
  // Runs a statement that returns no rows.
  StoreResult<void> run();

  bool isNull(int column) const;
  std::int64_t columnInt(int column) const;
  double columnDouble(int column) const;
  std::string columnText(int column) const;

 private:
  void release();

  sqlite3* db_;
  sqlite3_stmt* stmt_;
  StatementCache* home_;
};

}  // namespace plannora
