/*
 * Exercises the lock within one process, across a fork and through the waiting acquire(). The
 * fixture installs a manual clock, so waits pass only when a test advances it, and gives each test
 * its own directory and lock file. Results of acquire() arrive in an optional that stays empty
 * while the task is still waiting, which is how the tests see that it has not ended.
 */
#include "platform/device/file_lock.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <optional>

#include "platform/core/test_loop.h"
#include "platform/device/temp_data_dir.h"

namespace plannora {
namespace file_lock_test {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

// The task keeps `out` by reference across the wait, so the caller's optional must outlive it.
Task<void> fill(std::optional<StoreResult<FileLock>>& out, Task<StoreResult<FileLock>> acquiring) {
  out.emplace(co_await std::move(acquiring));
}

struct FileLockTest : ::testing::Test {
  boost::asio::io_context io;
  std::shared_ptr<ManualClock> manual = std::make_shared<ManualClock>(io, 0);
  ScopedClockForTesting scoped{manual};
  TempDataDir dir;
  std::filesystem::path file = dir.path() / "work.lock";

  FileLock take() {
    auto held = FileLock::tryAcquire(file);
    EXPECT_TRUE(held && *held);
    return std::move(**held);
  }
  // Starts acquire() on the loop; `out` is filled when it ends.
  void startAcquire(std::optional<StoreResult<FileLock>>& out, Duration giveUpAfter = FileLock::kGiveUpAfter) {
    // The result is not default-constructible, so the task hands it over itself.
    spawn(io.get_executor(), fill(out, FileLock::acquire(file, milliseconds(20), giveUpAfter, *manual)),
          [](std::exception_ptr e) { EXPECT_FALSE(e); });
    // Lets the first attempt run; if the lock is busy, the task is left waiting for its next try.
    manual->runUntilIdle();
  }
};

TEST_F(FileLockTest, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
  FileLock first = take();
  EXPECT_TRUE(first.isHeld());
  auto second = FileLock::tryAcquire(file);
  ASSERT_TRUE(second);
  EXPECT_FALSE(*second) << "the same file opened twice excludes itself, even in one process";

  first.release();
  EXPECT_FALSE(first.isHeld());
  first.release();  // a second release does nothing
  auto third = FileLock::tryAcquire(file);
  ASSERT_TRUE(third);
  EXPECT_TRUE(*third);
}

TEST_F(FileLockTest, TheFileIsCreatedForItsOwnerOnly) {
  // The returned lock is destroyed at the end of this statement, but the file stays for the check
  // below.
  take();
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600);
}

TEST_F(FileLockTest, MovingTheLockKeepsItHeldAndDestroyingItReleases) {
  {
    FileLock first = take();
    FileLock moved = std::move(first);
    EXPECT_FALSE(first.isHeld());
    EXPECT_TRUE(moved.isHeld());
    EXPECT_FALSE(*FileLock::tryAcquire(file)) << "still held after the move";
  }
  EXPECT_TRUE(*FileLock::tryAcquire(file)) << "released with its last holder";
}

TEST_F(FileLockTest, AcquireWaitsOnTheLoopsClockWhileAnotherHolderHasIt) {
  FileLock other = take();
  std::optional<StoreResult<FileLock>> got;
  startAcquire(got);
  EXPECT_FALSE(got) << "waiting, without blocking the loop";
  manual->advance(seconds(5));
  EXPECT_FALSE(got);

  other.release();
  EXPECT_FALSE(got) << "the next try is on the clock";
  // One retry interval: the last try was at 5 s, so the next falls at 5.02 s.
  manual->advance(milliseconds(20));
  ASSERT_TRUE(got);
  ASSERT_TRUE(*got) << got->error().message;
  EXPECT_TRUE((*got)->isHeld());
  EXPECT_FALSE(*FileLock::tryAcquire(file));
}

TEST_F(FileLockTest, AcquireGivesUpAfterItsLimit) {
  FileLock other = take();
  std::optional<StoreResult<FileLock>> got;
  startAcquire(got, seconds(1));
  // Tries come every 20 ms, and at 980 ms the elapsed time is still below the 1 s limit. The step
  // to 1020 ms passes the try at 1000 ms, which gives up.
  manual->advance(milliseconds(980));
  EXPECT_FALSE(got);
  manual->advance(milliseconds(40));
  ASSERT_TRUE(got);
  ASSERT_FALSE(*got);
  EXPECT_EQ(got->error().kind, StoreError::Kind::Io);
  EXPECT_NE(got->error().message.find("busy"), std::string::npos) << got->error().message;
}

TEST_F(FileLockTest, AFreeLockNeedsNoClock) {
  setClock(nullptr);  // no timers can be scheduled now
  std::optional<StoreResult<FileLock>> held;
  // The lock is free, so the first attempt succeeds and acquire() never reaches its delay.
  runTask(io, fill(held, FileLock::acquire(file)));
  ASSERT_TRUE(held && *held);
  EXPECT_TRUE((*held)->isHeld());
}

TEST_F(FileLockTest, AnUnopenableFileIsAnIoError) {
  // Opening creates a missing file but not a missing parent directory.
  auto held = FileLock::tryAcquire(dir.path() / "missing-directory" / "work.lock");
  ASSERT_FALSE(held);
  EXPECT_EQ(held.error().kind, StoreError::Kind::Io);
  EXPECT_NE(held.error().message.find("missing-directory"), std::string::npos);
}

TEST_F(FileLockTest, AnotherProcessIsExcludedAndTheLockEndsWithItsHolder) {
  int toChild[2];
  int fromChild[2];
  ASSERT_EQ(::pipe(toChild), 0);
  ASSERT_EQ(::pipe(fromChild), 0);
  // The pipes are made before the fork so that both processes share them: one carries the child's
  // answer, the other the word to exit.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child takes the lock, says so, and exits (without releasing) when told to.
    auto held = FileLock::tryAcquire(file);
    const char answer = held && *held ? 'y' : 'n';
    (void)!::write(fromChild[1], &answer, 1);
    // Blocks here so that the child still holds the lock while the parent tries it.
    char go = 0;
    (void)!::read(toChild[0], &go, 1);
    ::_exit(0);
  }
  char answer = 0;
  // Waits until the child has made its attempt, so the check below cannot run too early.
  ASSERT_EQ(::read(fromChild[0], &answer, 1), 1);
  ASSERT_EQ(answer, 'y');
  EXPECT_FALSE(*FileLock::tryAcquire(file)) << "held by the other process";
  (void)!::write(toChild[1], "x", 1);
  int status = 0;
  // The child leaves through _exit(), which runs no destructors, so only the system closes its
  // descriptor. Waiting for its end makes sure that has happened before the next try.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(*FileLock::tryAcquire(file)) << "the system released it when its holder ended";
  for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]}) ::close(fd);
}

}  // namespace
}  // namespace file_lock_test
}  // namespace plannora
