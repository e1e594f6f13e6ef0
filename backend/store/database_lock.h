#pragma once
// DatabaseLock: one plannora-backend per database file. Two servers on one file would each
// keep their own caches, limits and refresh jobs over the same rows; the second is refused
// before it touches the file. The lock is an exclusive flock() on the database file itself
// (SQLite's own locks are POSIX record locks, which flock does not meet), held for the life of
// the object and released by the system however the process ends.
//
// Lifetime: constructed before the database is opened, destroyed after it is closed.
// Threading: construction and destruction on one thread.
// Example:
//   DatabaseLock lock(path);  // throws std::runtime_error naming the file when it is taken
#include <string>

namespace plannora {

class DatabaseLock {
 public:
  explicit DatabaseLock(const std::string& path);  // ":memory:" and "" lock nothing
  ~DatabaseLock();
  DatabaseLock(const DatabaseLock&) = delete;
  DatabaseLock& operator=(const DatabaseLock&) = delete;

 private:
  int fd_ = -1;
};

}  // namespace plannora
