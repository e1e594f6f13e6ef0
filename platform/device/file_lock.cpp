/*
 * Takes an exclusive flock on a file and ties it to the descriptor that a FileLock owns.
 * tryAcquire() makes one attempt, and acquire() repeats it with a delay on the given clock until
 * it succeeds, fails or runs out of time. A descriptor of -1 means nothing is held.
 */
#include "platform/device/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "platform/core/co_try.h"
#include "platform/core/delay.h"

namespace plannora {

namespace {

StoreError ioError(const std::string& what, const std::filesystem::path& file, int error) {
  return StoreError{StoreError::Kind::Io, what + " " + file.string() + ": " + std::strerror(error)};
}

}  // namespace

StoreResult<std::optional<FileLock>> FileLock::tryAcquire(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, kFileMode);
  if (fd < 0) return std::unexpected(ioError("cannot open the lock file", file, errno));
  // The umask may have narrowed the mode, never widened it; an older file is set right here.
  ::fchmod(fd, kFileMode);
  int rc = 0;
  do {
    // LOCK_NB returns at once when the lock is taken; a call cut short by a signal is simply
    // repeated.
    rc = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc == 0) return std::optional<FileLock>(FileLock(fd));
  // Saved first, because close() may change errno.
  const int error = errno;
  ::close(fd);
  // A busy lock is an empty result and not an error, which lets acquire() tell waiting from
  // failing.
  if (error == EWOULDBLOCK) return std::optional<FileLock>();
  return std::unexpected(ioError("cannot lock", file, error));
}

Task<StoreResult<FileLock>> FileLock::acquire(std::filesystem::path file, Duration retryEvery, Duration giveUpAfter,
                                              // A clock outlives its timers (clock.h).
                                              // NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters)
                                              Clock& clock) {
  const std::int64_t started = clock.nowMicros();
  while (true) {
    CO_TRY_ASSIGN(auto attempt, tryAcquire(file));
    if (attempt) co_return std::move(*attempt);
    // Tested after the attempt, so even a limit of zero gets one try.
    if (clock.nowMicros() - started >= giveUpAfter.count()) {
      co_return std::unexpected(StoreError{StoreError::Kind::Io, "lock busy: " + file.string()});
    }
    co_await delay(retryEvery, clock);
  }
}

FileLock::FileLock(FileLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  // Without this check, assigning a lock to itself would release it.
  if (this != &other) {
    release();
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

FileLock::~FileLock() { release(); }

void FileLock::release() {
  // Closing the only descriptor of the open file drops the flock.
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
}

}  // namespace plannora
