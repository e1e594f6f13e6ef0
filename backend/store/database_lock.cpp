/*
 * Holds an exclusive, non-blocking flock on the database file for as long as the descriptor stays
 * open.
 */
#include "backend/store/database_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace plannora {

DatabaseLock::DatabaseLock(const std::string& path) {
  if (path.empty() || path == ":memory:" || path.starts_with("file:")) return;
  // O_CLOEXEC keeps the descriptor, and with it the lock, out of programs this process executes.
  fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd_ < 0) throw std::runtime_error("cannot open the database " + path + ": " + std::strerror(errno));
  if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    // close() may overwrite errno, so the reason is saved first.
    const int why = errno;
    ::close(fd_);
    fd_ = -1;
    throw std::runtime_error(why == EWOULDBLOCK ? "another plannora-backend is using the database " + path
                                                : "cannot lock the database " + path + ": " + std::strerror(why));
  }
}

DatabaseLock::~DatabaseLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace plannora
