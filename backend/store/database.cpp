/*
 * Routes SQL to one writer connection or to a pool of read-only ones, and copies result rows into
 * values of its own. run() makes the choice: a thread inside transaction(), an in-memory database
 * or a statement that writes ends up in runOnWriter(), which holds writeMutex_, while other reads
 * borrow a reader that no other thread uses meanwhile. Both ways go through Connection, which
 * caches statements by their text and steps them to the end. depth_ is guarded by writeMutex_, and
 * generation_ moves after a commit so that callers can tell whether an earlier answer still holds.
 */
#include "backend/store/database.h"

#include <sqlite3.h>

#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <unordered_map>

namespace plannora {

namespace {

struct StatementGuard {
  sqlite3_stmt* stmt = nullptr;
  ~StatementGuard() { sqlite3_finalize(stmt); }
};

// sqlite3_errmsg describes the latest call on the connection, so this has to run before any other
// call on it. The guards of the caller are unwound only after the message is built.
[[noreturn]] void fail(sqlite3* db, const std::string& what) {
  throw std::runtime_error(what + ": " + sqlite3_errmsg(db));
}

void bindAll(sqlite3* db, sqlite3_stmt* stmt, const std::vector<SqlValue>& params) {
  for (std::size_t i = 0; i < params.size(); ++i) {
    // SQLite counts parameters from 1, so params[0] goes to index 1.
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
      // SQLITE_TRANSIENT makes SQLite copy the bytes, so the statement does not depend on how long
      // params lives.
      rc = sqlite3_bind_text(stmt, index, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    if (rc != SQLITE_OK) fail(db, "bind");
  }
}

}  // namespace

// Numbers go through std::to_string, so a stored 1.5 reads as "1.500000". An index past the last
// column throws std::out_of_range.
std::string SqlRow::text(std::size_t i) const {
  const SqlValue& v = values_.at(i);
  if (auto* s = std::get_if<std::string>(&v)) return *s;
  if (auto* n = std::get_if<std::int64_t>(&v)) return std::to_string(*n);
  if (auto* d = std::get_if<double>(&v)) return std::to_string(*d);
  return {};
}

// A double loses its fraction (2.9 gives 2). Text is parsed by std::stoll: "" gives 0, "12ab"
// gives 12, and text without a leading number throws.
std::int64_t SqlRow::integer(std::size_t i) const {
  const SqlValue& v = values_.at(i);
  if (auto* n = std::get_if<std::int64_t>(&v)) return *n;
  if (auto* d = std::get_if<double>(&v)) return static_cast<std::int64_t>(*d);
  if (auto* s = std::get_if<std::string>(&v)) return s->empty() ? 0 : std::stoll(*s);
  return 0;
}

std::optional<std::string> SqlRow::optText(std::size_t i) const {
  if (isNull(i)) return std::nullopt;
  return text(i);
}

namespace {

constexpr std::size_t kMaxReaders = 16;
// Each reader keeps its own page cache; 16 of SQLite's default 2 MiB would be most of the
// server's memory, for a database that the operating system caches anyway.
constexpr const char* kReaderSetup = "PRAGMA cache_size = -512";  // KiB
constexpr std::size_t kMaxCachedStatements = 256;

// The database this thread is writing in a transaction, if any.
thread_local const Database* tlsTransactionOf = nullptr;

// SQLite's memory statistics take one process-wide mutex on every allocation, which every
// reading thread then queues on; nothing here reads them. Set once, before SQLite starts
// (afterwards the call is refused and changes nothing).
void configureSqliteOnce() {
  static std::once_flag once;
  std::call_once(once, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
}

// SQLITE_OPEN_NOMUTEX leaves out the connection's own lock, so a handle may be used by one thread
// at a time: writeMutex_ sees to that for the writer, and being out of idle_ for a reader.
sqlite3* openConnection(const std::string& path, int flags) {
  configureSqliteOnce();
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
    // A failed open usually still yields a handle, which carries the message and has to be closed;
    // it is null only when SQLite could not allocate it.
    std::string message = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close(db);
    throw std::runtime_error("cannot open database " + path + ": " + message);
  }
  sqlite3_busy_timeout(db, 5000);
  return db;
}

}  // namespace

struct Database::Connection {
  sqlite3* db = nullptr;
  std::unordered_map<std::string, sqlite3_stmt*> statements;

  explicit Connection(sqlite3* handle) : db(handle) {}
  ~Connection() {
    // Statements go first: sqlite3_close refuses to close a connection that still has some.
    for (auto& [sql, stmt] : statements) sqlite3_finalize(stmt);
    sqlite3_close(db);
  }

  // A prepared statement for the text, reset and ready to bind.
  sqlite3_stmt* prepare(const std::string& sql) {
    if (auto it = statements.find(sql); it != statements.end()) return it->second;
    // A full cache is emptied as a whole. No statement is half-way at this point, because step()
    // resets each one, but a pointer from prepare() can be relied on only until the next prepare()
    // on this connection.
    if (statements.size() >= kMaxCachedStatements) {
      for (auto& [text, stmt] : statements) sqlite3_finalize(stmt);
      statements.clear();
    }
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK)
      fail(db, "prepare");
    statements.emplace(sql, stmt);
    return stmt;
  }

  // Binds, steps to the end and resets, so the connection holds no open read afterwards.
  std::vector<SqlRow> step(sqlite3_stmt* stmt, const std::vector<SqlValue>& params, bool wantRows) {
    // Set up before binding, so that a failed bind or step also leaves the cached statement reset
    // and without old values.
    struct Reset {
      sqlite3_stmt* stmt;
      ~Reset() {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
      }
    } reset{stmt};
    bindAll(db, stmt, params);
    std::vector<SqlRow> rows;
    const int columns = sqlite3_column_count(stmt);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      if (!wantRows) continue;
      std::vector<SqlValue> values;
      values.reserve(static_cast<std::size_t>(columns));
      for (int c = 0; c < columns; ++c) {
        switch (sqlite3_column_type(stmt, c)) {
          case SQLITE_NULL: values.emplace_back(nullptr); break;
          case SQLITE_INTEGER: values.emplace_back(static_cast<std::int64_t>(sqlite3_column_int64(stmt, c))); break;
          case SQLITE_FLOAT: values.emplace_back(sqlite3_column_double(stmt, c)); break;
          default: {
            // Text and blobs are both taken as bytes with a length, so embedded zero bytes
            // survive. SQLite answers a null pointer for an empty blob, hence the fallback.
            const auto* p = reinterpret_cast<const char*>(sqlite3_column_blob(stmt, c));
            const int n = sqlite3_column_bytes(stmt, c);
            values.emplace_back(std::string(p ? p : "", static_cast<std::size_t>(n)));
          }
        }
      }
      rows.emplace_back(std::move(values));
    }
    if (rc != SQLITE_DONE) fail(db, "step");
    return rows;
  }
};

Database::Database(const std::string& path) : path_(path) {
  // SQLite treats an empty path as a temporary database, private to its connection like an
  // in-memory one, so pooled readers would each see a different, empty database.
  pooled_ = !(path.empty() || path == ":memory:" || path.find("mode=memory") != std::string::npos);
  writer_ = std::make_unique<Connection>(openConnection(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE));
  execScript("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;");
}

Database::~Database() {
  readers_.clear();  // readers first: the writer's close is the last, and it tidies the log
  writer_.reset();
}

// writeMutex_ is recursive, so transaction() can call this for BEGIN, COMMIT and ROLLBACK while
// holding it. The step of generation_ after COMMIT covers all statements of the transaction, as
// runOnWriter() skips its own there.
void Database::execScript(const std::string& sql) {
  std::lock_guard lock(writeMutex_);
  char* error = nullptr;
  if (sqlite3_exec(writer_->db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    std::string message = error ? error : "unknown error";
    sqlite3_free(error);
    throw std::runtime_error("sql script: " + message);
  }
  generation_.fetch_add(1, std::memory_order_acq_rel);
}

Database::Connection* Database::takeReader() {
  std::unique_lock lock(poolMutex_);
  for (;;) {
    if (!idle_.empty()) {
      Connection* reader = idle_.back();
      idle_.pop_back();
      return reader;
    }
    if (readers_.size() < kMaxReaders) {
      // The pool is unlocked while the file is opened, so other threads can take and return
      // readers meanwhile.
      lock.unlock();
      auto reader = std::make_unique<Connection>(openConnection(path_, SQLITE_OPEN_READONLY));
      sqlite3_exec(reader->db, kReaderSetup, nullptr, nullptr, nullptr);
      lock.lock();
      readers_.push_back(std::move(reader));
      // readers_ holds unique_ptrs, so the pointer stays valid when the vector grows. The new
      // reader first enters idle_ when giveBack() returns it.
      return readers_.back().get();
    }
    readerFree_.wait(lock);
  }
}

void Database::giveBack(Connection* reader) {
  {
    std::lock_guard lock(poolMutex_);
    idle_.push_back(reader);
  }
  readerFree_.notify_one();
}

namespace {

// Counts the thread among those waiting for the writer while it takes the lock.
std::unique_lock<std::recursive_mutex> lockCounted(std::recursive_mutex& mutex, std::atomic<int>& waiting) {
  waiting.fetch_add(1, std::memory_order_acq_rel);
  std::unique_lock lock(mutex);
  waiting.fetch_sub(1, std::memory_order_acq_rel);
  return lock;
}

}  // namespace

void Database::letWaitingWritersIn() {
  // A thread inside a transaction holds the lock: the others could not go first anyway.
  if (tlsTransactionOf == this) return;
  // The count drops as soon as a waiting thread has the lock, so this polls every 50 microseconds
  // until nobody waits or the time is up.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
  while (waitingWriters_.load(std::memory_order_acquire) > 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::microseconds(50));
}

Database::Result Database::runOnWriter(const std::string& sql, const std::vector<SqlValue>& params, bool wantRows) {
  const auto lock = lockCounted(writeMutex_, waitingWriters_);
  Result result;
  // A statement outside a transaction is committed when it returns (failed ones too: the
  // generation only has to move at least as often as the data).
  struct Bump {
    Database* db;
    // bump is declared after lock and so destroyed before it, which keeps this read of depth_
    // under the mutex.
    ~Bump() {
      if (db->depth_ == 0) db->generation_.fetch_add(1, std::memory_order_acq_rel);
    }
  } bump{this};
  result.rows = writer_->step(writer_->prepare(sql), params, wantRows);
  // Read while the lock is held, before another thread's write can replace the count.
  result.changes = sqlite3_changes(writer_->db);
  return result;
}

Database::Result Database::run(const std::string& sql, const std::vector<SqlValue>& params, bool wantRows) {
  if (!pooled_ || tlsTransactionOf == this) return runOnWriter(sql, params, wantRows);
  Connection* reader = takeReader();
  struct GiveBack {
    Database* db;
    Connection* reader;
    ~GiveBack() { db->giveBack(reader); }
  } giveBack{this, reader};
  // Preparing on the reader is enough to classify the statement. A write, such as INSERT ..
  // RETURNING sent through query(), then runs on the writer, and the reader goes back when the
  // call ends.
  sqlite3_stmt* stmt = reader->prepare(sql);
  if (!sqlite3_stmt_readonly(stmt)) return runOnWriter(sql, params, wantRows);
  Result result;
  result.rows = reader->step(stmt, params, wantRows);
  return result;
}

int Database::exec(const std::string& sql, const std::vector<SqlValue>& params) {
  return run(sql, params, false).changes;
}

std::vector<SqlRow> Database::query(const std::string& sql, const std::vector<SqlValue>& params) {
  return run(sql, params, true).rows;
}

// Fetches the whole result and keeps the first row, so a query that can match many rows should
// carry its own LIMIT.
std::optional<SqlRow> Database::queryOne(const std::string& sql, const std::vector<SqlValue>& params) {
  auto rows = query(sql, params);
  if (rows.empty()) return std::nullopt;
  return std::move(rows.front());
}

// The lock is held until fn returns, so fn must not wait for another thread that writes through
// this object. A nested call has no savepoint: if the outer fn catches its exception, the changes
// made so far stay in the unit.
void Database::transaction(const std::function<void()>& fn) {
  const auto lock = lockCounted(writeMutex_, waitingWriters_);
  if (depth_ > 0) {  // nested: part of the outer unit
    fn();
    return;
  }
  // IMMEDIATE takes SQLite's write lock at the start, not at the first write after some reads.
  execScript("BEGIN IMMEDIATE");
  ++depth_;
  tlsTransactionOf = this;
  try {
    fn();
    --depth_;
    tlsTransactionOf = nullptr;
    execScript("COMMIT");
  } catch (...) {
    --depth_;
    tlsTransactionOf = nullptr;
    execScript("ROLLBACK");
    throw;
  }
}

}  // namespace plannora
