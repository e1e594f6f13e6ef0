/*
 * Runs compiled SQLite statements and recycles them. A statement taken from the cache belongs to
 * one SqliteStatement, which binds, steps and reads it, then gives it back on destruction or when
 * another is assigned over it. The cache resets and unbinds it on return, so the next user of the
 * same SQL starts from the beginning with no parameters set.
 */
#include "platform/device/sqlite_statement.h"

#include <sqlite3.h>

#include <utility>

namespace plannora {

StatementCache::~StatementCache() {
  for (sqlite3_stmt* stmt : idle_) sqlite3_finalize(stmt);
}

sqlite3_stmt* StatementCache::take(std::string_view sql) {
  for (auto it = idle_.begin(); it != idle_.end(); ++it) {
    // The whole text must match, so the same query spaced differently is compiled separately.
    if (const char* text = sqlite3_sql(*it); text != nullptr && sql == text) {
      sqlite3_stmt* stmt = *it;
      idle_.erase(it);
      return stmt;
    }
  }
  return nullptr;
}

void StatementCache::give(sqlite3_stmt* stmt) {
  if (stmt == nullptr) return;
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  // With 32 statements idle, a 33rd is finalized rather than pushing out an older one.
  if (idle_.size() >= kMaxIdle) {
    sqlite3_finalize(stmt);
    return;
  }
  idle_.push_back(stmt);
}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : db_(other.db_), stmt_(std::exchange(other.stmt_, nullptr)), home_(other.home_) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
  if (this != &other) {
    // Hands back the statement held so far before its pointer is overwritten; otherwise it would
    // be neither reused nor finalized.
    release();
    db_ = other.db_;
    stmt_ = std::exchange(other.stmt_, nullptr);
    home_ = other.home_;
  }
  return *this;
}

SqliteStatement::~SqliteStatement() { release(); }

void SqliteStatement::release() {
  // After a move stmt_ is null, which both branches accept: give returns at once and
  // sqlite3_finalize does nothing.
  if (home_ != nullptr) home_->give(stmt_);
  else sqlite3_finalize(stmt_);
  stmt_ = nullptr;
}

// Bind before the first step: SQLite refuses to bind to a statement that has been stepped since
// its last reset.
SqliteStatement& SqliteStatement::bind(int index, std::string_view text) {
  sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  return *this;
}

SqliteStatement& SqliteStatement::bind(int index, std::int64_t value) {
  sqlite3_bind_int64(stmt_, index, value);
  return *this;
}

SqliteStatement& SqliteStatement::bind(int index, double value) {
  sqlite3_bind_double(stmt_, index, value);
  return *this;
}

StoreResult<bool> SqliteStatement::step() {
  switch (sqlite3_step(stmt_)) {
    case SQLITE_ROW:
      return true;
    case SQLITE_DONE:
      return false;
    default:
      return std::unexpected(StoreError{StoreError::Kind::Io, sqlite3_errmsg(db_)});
  }
}

StoreResult<void> SqliteStatement::run() {
  for (;;) {
    auto row = step();
    if (!row) return std::unexpected(row.error());
    if (!*row) return {};
  }
}

bool SqliteStatement::isNull(int column) const {
  return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

std::int64_t SqliteStatement::columnInt(int column) const {
  return sqlite3_column_int64(stmt_, column);
}

double SqliteStatement::columnDouble(int column) const {
  return sqlite3_column_double(stmt_, column);
}

std::string SqliteStatement::columnText(int column) const {
  // The text is fetched before its byte count, because fetching may convert the value and change
  // its length. Using the count keeps embedded NUL characters. A NULL column reads as an empty
  // string, so only isNull tells the two apart.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  if (text == nullptr) return {};
  return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)));
}

}  // namespace plannora
