#pragma once
// A prepared SQLite statement: bind parameters (1-based, as SQLite counts), step through rows,
// read columns (0-based). Text is bound as a copy, so arguments may be temporaries.
//
// Lifetime: must not outlive the SqliteDatabase that prepared it.
// Threading: as its database (one thread at a time).
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/device/store_error.h"

struct sqlite3;
struct sqlite3_stmt;

namespace plannora {

class SqliteStatement {
 public:
  SqliteStatement(sqlite3* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}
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
  sqlite3* db_;
  sqlite3_stmt* stmt_;
};

}  // namespace plannora
