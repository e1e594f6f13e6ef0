/*
 * Wraps one SQLite connection so that callers pass SQL with parameters and get back plain values
 * or an exception. exec and query share the same path: take the mutex, prepare, bind, step to the
 * end, and let a guard release the statement. Rows are copied out in full before the lock is
 * released, so a result stays valid after later statements. Transactions hold the same recursive
 * mutex throughout, which lets the function they run call back into these methods on its own
 * thread while other threads wait.
 */
#include "backend/database.h"

#include <sqlite3.h>

#include <stdexcept>

namespace plannora {

namespace {

struct StatementGuard {
  sqlite3_stmt* stmt = nullptr;
  // Finalizing a null statement does nothing, so the guard also works when prepare fails.
  ~StatementGuard() { sqlite3_finalize(stmt); }
};

// The message is the connection's latest error, so this has to be called before any other SQLite
// call on it and with the mutex held.
[[noreturn]] void fail(sqlite3* db, const std::string& what) {
  throw std::runtime_error(what + ": " + sqlite3_errmsg(db));
}

void bindAll(sqlite3* db, sqlite3_stmt* stmt, const std::vector<SqlValue>& params) {
  for (std::size_t i = 0; i < params.size(); ++i) {
    // SQL parameters count from 1, the vector from 0.
    const int index = static_cast<int>(i) + 1;
    int rc = SQLITE_OK;
    const SqlValue& v = params[i];
    if (std::holds_alternative<std::nullptr_t>(v)) {
      rc = sqlite3_bind_null(stmt, index);
    } else if (auto* n = std::get_if<std::int64_t>(&v)) {
      rc = sqlite3_bind_int64(stmt, index, *n);
    } else if (auto* d = std::get_if<double>(&v)) {
      rc = sqlite3_bind_double(stmt, index, *d);
    } else {
      const auto& s = std::get<std::string>(v);
      // SQLITE_TRANSIENT makes SQLite take its own copy of the text. The explicit length keeps any
      // zero bytes inside it.
      rc = sqlite3_bind_text(stmt, index, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    if (rc != SQLITE_OK) fail(db, "bind");
  }
}

}  // namespace

// Numbers are converted, a double with six decimals: 0.5 becomes "0.500000". An index past the
// last column throws.
std::string SqlRow::text(std::size_t i) const {
  const SqlValue& v = values_.at(i);
  if (auto* s = std::get_if<std::string>(&v)) return *s;
  if (auto* n = std::get_if<std::int64_t>(&v)) return std::to_string(*n);
  if (auto* d = std::get_if<double>(&v)) return std::to_string(*d);
  return {};
}

// A double is cut toward zero, so 2.9 gives 2. Text is parsed, and std::stoll throws when it does
// not start with a number.
std::int64_t SqlRow::integer(std::size_t i) const {
  const SqlValue& v = values_.at(i);
  if (auto* n = std::get_if<std::int64_t>(&v)) return *n;
  if (auto* d = std::get_if<double>(&v)) return static_cast<std::int64_t>(*d);
  if (auto* s = std::get_if<std::string>(&v)) return s->empty() ? 0 : std::stoll(*s);
  return 0;
}

// Keeps NULL apart from an empty string, which text() cannot do.
std::optional<std::string> SqlRow::optText(std::size_t i) const {
  if (isNull(i)) return std::nullopt;
  return text(i);
}

Database::Database(const std::string& path) {
  if (sqlite3_open_v2(path.c_str(), &db_,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                      nullptr) != SQLITE_OK) {
    // A failed open can still leave a handle, which must be closed here because the destructor
    // does not run after a throwing constructor. The message is copied first, as closing frees it.
    std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    throw std::runtime_error("cannot open database " + path + ": " + message);
  }
  // Waits up to five seconds for a lock held by another connection before a statement fails as
  // busy.
  sqlite3_busy_timeout(db_, 5000);
  // SQLite keeps foreign key enforcement per connection, so it has to be switched on at every
  // open.
  execScript("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;");
}

Database::~Database() { sqlite3_close(db_); }

void Database::execScript(const std::string& sql) {
  std::lock_guard lock(mutex_);
  char* error = nullptr;
  if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    std::string message = error ? error : "unknown error";
    sqlite3_free(error);
    throw std::runtime_error("sql script: " + message);
  }
}

int Database::exec(const std::string& sql, const std::vector<SqlValue>& params) {
  std::lock_guard lock(mutex_);
  StatementGuard g;
  if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &g.stmt, nullptr) != SQLITE_OK) fail(db_, "prepare");
  bindAll(db_, g.stmt, params);
  int rc;
  // Rows are discarded, but stepping must go on until the statement is done for it to take full
  // effect.
  while ((rc = sqlite3_step(g.stmt)) == SQLITE_ROW) {
  }
  if (rc != SQLITE_DONE) fail(db_, "step");
  // Read under the same lock, so another thread's statement cannot replace the count first.
  return sqlite3_changes(db_);
}

std::vector<SqlRow> Database::query(const std::string& sql, const std::vector<SqlValue>& params) {
  std::lock_guard lock(mutex_);
  StatementGuard g;
  if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &g.stmt, nullptr) != SQLITE_OK) fail(db_, "prepare");
  bindAll(db_, g.stmt, params);
  std::vector<SqlRow> rows;
  int rc;
  const int columns = sqlite3_column_count(g.stmt);
  while ((rc = sqlite3_step(g.stmt)) == SQLITE_ROW) {
    std::vector<SqlValue> values;
    values.reserve(static_cast<std::size_t>(columns));
    for (int c = 0; c < columns; ++c) {
      switch (sqlite3_column_type(g.stmt, c)) {
        case SQLITE_NULL: values.emplace_back(nullptr); break;
        case SQLITE_INTEGER: values.emplace_back(static_cast<std::int64_t>(sqlite3_column_int64(g.stmt, c))); break;
        case SQLITE_FLOAT: values.emplace_back(sqlite3_column_double(g.stmt, c)); break;
        // Text and blobs both become a string by byte length. The pointer is null for an empty
        // blob, hence the fallback.
        default: {
          const auto* p = reinterpret_cast<const char*>(sqlite3_column_blob(g.stmt, c));
          const int n = sqlite3_column_bytes(g.stmt, c);
          values.emplace_back(std::string(p ? p : "", static_cast<std::size_t>(n)));
        }
      }
    }
    rows.emplace_back(std::move(values));
  }
  // An error partway through throws, so a caller never receives a partial result.
  if (rc != SQLITE_DONE) fail(db_, "step");
  return rows;
}

// Fetches the full result and keeps its first row, so a query that can match many rows should
// limit itself.
std::optional<SqlRow> Database::queryOne(const std::string& sql, const std::vector<SqlValue>& params) {
  auto rows = query(sql, params);
  if (rows.empty()) return std::nullopt;
  return std::move(rows.front());
}

void Database::transaction(const std::function<void()>& fn) {
  std::lock_guard lock(mutex_);
  // SQLite does not nest BEGIN, so an inner call just runs its function. Its exception passes up
  // to the outer call, which rolls back everything unless the outer function catches it.
  if (depth_ > 0) {  // nested: part of the outer unit
    fn();
    return;
  }
  // IMMEDIATE takes the write lock at the start, so the unit does not find out halfway that
  // another connection is writing. The depth rises only after this succeeds.
  execScript("BEGIN IMMEDIATE");
  ++depth_;
  try {
    fn();
    --depth_;
    execScript("COMMIT");
  } catch (...) {
    --depth_;
    execScript("ROLLBACK");
    throw;
  }
}

}  // namespace plannora
