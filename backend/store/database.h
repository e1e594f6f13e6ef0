#pragma once
// Database: the backend's SQLite file in WAL mode, with one writer connection and a small
// pool of read-only connections, so that reads from many server threads run side by side
// while writes go one at a time.
//
// A statement goes to a reader when SQLite says it only reads (sqlite3_stmt_readonly) and
// the calling thread is not inside transaction(); everything else runs on the writer under
// its mutex. Inside transaction() every statement of that thread runs on the writer, so the
// unit of work sees its own changes. Prepared statements are kept per connection and reused.
//
// Every statement is prepared and its values bound as parameters; no caller ever builds SQL
// text out of request data. Lifetime: owned by BackendServer for the whole run; destruction
// closes the readers, then the writer (which checkpoints and removes the write-ahead log).
// Threading: all methods may be called from any thread.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;

namespace plannora {

using SqlValue = std::variant<std::nullptr_t, std::int64_t, double, std::string>;

// One result row; columns in SELECT order.
class SqlRow {
 public:
  explicit SqlRow(std::vector<SqlValue> values) : values_(std::move(values)) {}
  bool isNull(std::size_t i) const { return std::holds_alternative<std::nullptr_t>(values_.at(i)); }
  std::string text(std::size_t i) const;       // NULL -> ""
  std::int64_t integer(std::size_t i) const;   // NULL -> 0
  bool flag(std::size_t i) const { return integer(i) != 0; }
  std::optional<std::string> optText(std::size_t i) const;
  std::size_t size() const { return values_.size(); }

 private:
  std::vector<SqlValue> values_;
};

class Database {
 public:
  explicit Database(const std::string& path);  // throws std::runtime_error
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // Runs one statement; returns the number of changed rows.
  int exec(const std::string& sql, const std::vector<SqlValue>& params = {});
  std::vector<SqlRow> query(const std::string& sql, const std::vector<SqlValue>& params = {});
  std::optional<SqlRow> queryOne(const std::string& sql, const std::vector<SqlValue>& params = {});
  // Runs several statements without parameters (schema set-up only).
  void execScript(const std::string& sql);

  // Runs fn inside BEGIN IMMEDIATE .. COMMIT; an exception rolls back and propagates.
  void transaction(const std::function<void()>& fn);

  // For long work done as a series of transactions: between two of them, lets every writer
  // that is waiting for the writer take its turn first (the writer's lock is not fair, and the
  // thread that just let it go would otherwise take it straight back). Waits at most 100 ms.
  void letWaitingWritersIn();

  // A number that grows after every write is committed (or rolled back). An answer computed
  // from reads begun under one generation still holds while generation() answers the same.
  std::uint64_t generation() const { return generation_.load(std::memory_order_acquire); }

  struct Connection;  // one sqlite3 handle and its prepared statements

 private:
  struct Result {
    std::vector<SqlRow> rows;
    int changes = 0;
  };
  Result run(const std::string& sql, const std::vector<SqlValue>& params, bool wantRows);
  Result runOnWriter(const std::string& sql, const std::vector<SqlValue>& params, bool wantRows);
  Connection* takeReader();
  void giveBack(Connection* reader);

  std::string path_;
  std::unique_ptr<Connection> writer_;
  std::recursive_mutex writeMutex_;
  std::atomic<int> waitingWriters_{0};  // threads about to lock writeMutex_
  std::atomic<std::uint64_t> generation_{0};
  int depth_ = 0;
  bool pooled_ = true;  // false for an in-memory database, which other connections cannot see
  std::mutex poolMutex_;
  std::condition_variable readerFree_;
  std::vector<std::unique_ptr<Connection>> readers_;
  std::vector<Connection*> idle_;
};

}  // namespace plannora
