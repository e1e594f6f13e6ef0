#pragma once
// FileLock: an exclusive lock on a file of the data directory, shared by every process that
// opens the same path (flock(2)). The App and the `plannora-host --background` processes use it
// to take turns at work that must not run twice at once, such as spending a refresh token.
//
// The lock belongs to the open file, so two FileLocks on one path exclude each other inside one
// process too. It is released when the FileLock is destroyed (or moved-from and reset) and by the
// system when the process ends, so a crashed holder never leaves it taken.
//
// acquire() never blocks the loop: it tries at once and, while another holder has it, tries again
// every `retryEvery` on the loop's clock, up to `giveUpAfter` (then StoreError::Kind::Io with
// "busy" in the message). A cancelled wait (its owner closed) stops trying. The first try needs no
// clock, so an uncontended lock works before a clock is installed.
//
// Lifetime: a move-only value. Threading: acquire() on the loop; the value may move between
// threads.
//
//   auto held = co_await FileLock::acquire(dataDir / "token_refresh.lock");
//   if (!held) co_return failure(held.error().message);
//   ...   // the work; the lock goes with `held`
#include <filesystem>
#include <optional>

#include "platform/core/clock.h"
#include "platform/core/duration.h"
#include "platform/core/task.h"
#include "platform/device/store_error.h"

namespace plannora {

class FileLock {
 public:
  static constexpr mode_t kFileMode = 0600;
  static constexpr Duration kRetryEvery = std::chrono::milliseconds(20);
  static constexpr Duration kGiveUpAfter = std::chrono::seconds(90);

  // Takes the lock when it is free; std::nullopt while another holder has it. Creates the file
  // (mode 0600) when missing; an Io error when it cannot be opened.
  static StoreResult<std::optional<FileLock>> tryAcquire(const std::filesystem::path& file);
  static Task<StoreResult<FileLock>> acquire(std::filesystem::path file, Duration retryEvery = kRetryEvery,
                                             Duration giveUpAfter = kGiveUpAfter, Clock& clock = plannora::clock());

  FileLock(FileLock&& other) noexcept;
  FileLock& operator=(FileLock&& other) noexcept;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  ~FileLock();

  bool isHeld() const { return fd_ >= 0; }
  // Gives the lock up now; a second call does nothing.
  void release();

 private:
  explicit FileLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace plannora
