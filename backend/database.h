#pragma once
// Database: the backend's one SQLite connection in WAL mode.
//
// Every statement is prepared and its values bound as parameters; no caller ever builds SQL
// text out of request data. Lifetime: owned by BackendServer for the whole run.
// Threading: all methods may be called from any server thread; a recursive mutex serialises
// access, and transaction() holds it for the whole unit of work.
#include <cstdint>
#include <functional>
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

 private:
  sqlite3* db_ = nullptr;
  std::recursive_mutex mutex_;
  int depth_ = 0;
};

}  // namespace plannora
