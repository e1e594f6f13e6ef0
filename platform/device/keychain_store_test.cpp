/*
 * Exercises the store on a real SQLite file in the fixture's temporary data directory:
 * persistence, the two accessibility classes, file modes, the lock state and a write from a second
 * process. The lock tests flip the state by hand and check what listeners heard after each change.
 * The coroutine test also polls its own io_context, which lets it tell a wait that is merely ready
 * from one that has resumed.
 */
#include "platform/device/keychain_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <boost/asio/io_context.hpp>
#include <vector>

#include "platform/core/task.h"

#include "platform/device/store_testing.h"
#include "platform/device/temp_data_dir.h"

namespace plannora {
namespace keychain_store_test {
namespace {

using Items = std::map<std::string, std::string>;

std::unique_ptr<KeychainStore> openKeychain(const std::filesystem::path& file) {
  auto keychain = KeychainStore::open(file);
  // The streamed message is evaluated only when the expectation fails, so error() is not called on
  // a successful result.
  EXPECT_TRUE(keychain) << keychain.error().message;
  return keychain ? std::move(*keychain) : nullptr;
}

mode_t modeOf(const std::filesystem::path& file) {
  struct stat st {};
  EXPECT_EQ(::stat(file.c_str(), &st), 0) << file;
  // The mask drops the file type and keeps the permission, setuid, setgid and sticky bits: a
  // regular file's 0100600 becomes 0600.
  return st.st_mode & 07777;
}

class KeychainStoreTest : public ::testing::Test {
 protected:
  TempDataDir temp;
  // Must stay declared after temp, because members are initialized in declaration order and this
  // initializer uses it.
  std::filesystem::path file = temp.dataDir().keychainFile();
};

TEST_F(KeychainStoreTest, ItemsPersistAcrossReopen) {
  {
    // The inner scope destroys this store before the file is opened again, so the later reads can
    // only be served from disk.
    auto keychain = openKeychain(file);
    ASSERT_TRUE(keychain->write("__access_token__", "a1"));
    ASSERT_TRUE(keychain->write("__refresh_token__", "r1"));
    // A second write of the same key takes the update branch of the upsert, so readAll later shows
    // one row with "a2" and not two.
    ASSERT_TRUE(keychain->write("__access_token__", "a2"));
    ASSERT_TRUE(keychain->write("__guest_session_id__", "g"));
    ASSERT_TRUE(keychain->remove("__guest_session_id__"));
    ASSERT_TRUE(keychain->remove("never_written"));
  }
  auto keychain = openKeychain(file);
  EXPECT_EQ(testing::valueOf(keychain->read("__access_token__")), std::optional<std::string>("a2"));
  EXPECT_EQ(testing::valueOf(keychain->read("__guest_session_id__")), std::optional<std::string>());
  EXPECT_EQ(testing::valueOf(keychain->containsKey("__refresh_token__")), true);
  EXPECT_EQ(testing::valueOf(keychain->readAll()), (Items{{"__access_token__", "a2"}, {"__refresh_token__", "r1"}}));
  ASSERT_TRUE(keychain->removeAll());
  // Opens a second store while the first is still open, which shows that the removal has reached
  // the file.
  EXPECT_EQ(testing::valueOf(openKeychain(file)->readAll()), Items{});
}

TEST_F(KeychainStoreTest, AccessibilityClassesAreSeparateViews) {
  auto keychain = openKeychain(file);
  constexpr auto legacy = KeychainAccessibility::WhenUnlocked;
  ASSERT_TRUE(keychain->write("__access_token__", "old", legacy));
  ASSERT_TRUE(keychain->write("__refresh_token__", "old-r", legacy));
  // Uses the default class, so the table now holds three rows, two of them for the same key.
  ASSERT_TRUE(keychain->write("__access_token__", "new"));

  EXPECT_EQ(testing::valueOf(keychain->read("__access_token__")), std::optional<std::string>("new"));
  EXPECT_EQ(testing::valueOf(keychain->read("__access_token__", legacy)), std::optional<std::string>("old"));
  EXPECT_EQ(testing::valueOf(keychain->readAll()), (Items{{"__access_token__", "new"}}));
  EXPECT_EQ(keychain->readAll(legacy),
            (Items{{"__access_token__", "old"}, {"__refresh_token__", "old-r"}}));

  ASSERT_TRUE(keychain->removeAll(legacy));
  EXPECT_EQ(testing::valueOf(keychain->readAll(legacy)), Items{});
  // The default class's row survives clearing the other class, even though both had the same key.
  EXPECT_EQ(testing::valueOf(keychain->readAll()), (Items{{"__access_token__", "new"}}));
}

TEST_F(KeychainStoreTest, FileModeIsOwnerOnlyWhateverTheUmask) {
  struct Case {
    const char* note;
    mode_t umask;
    std::optional<mode_t> existingMode;  // a file already there before open()
  };
  // With umask 0 nothing is stripped from a requested mode, so 0600 has to come from the store
  // itself. Umask 022 would turn 0666 into 0644, and 077 would turn it into 0600. The last case
  // checks that open also tightens a file that already exists.
  const Case cases[] = {
      {"umask 0", 0, std::nullopt},
      {"umask 022", 022, std::nullopt},
      {"umask 077", 077, std::nullopt},
      {"existing world-readable file, umask 0", 0, 0666},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.note);
    TempDataDir dir;
    auto path = dir.dataDir().keychainFile();
    if (c.existingMode) {
      std::filesystem::remove(path);
      ASSERT_EQ(std::fclose(std::fopen(path.c_str(), "w")), 0);
      // The mode is set explicitly because creating the file with fopen is subject to the umask in
      // force at that moment. The file is empty, which SQLite accepts as a new database.
      ASSERT_EQ(::chmod(path.c_str(), *c.existingMode), 0);
    }
    // The umask belongs to the whole process, so it is put back after each case to keep it from
    // leaking into later ones.
    mode_t previous = ::umask(c.umask);
    {
      auto keychain = openKeychain(path);
      ASSERT_TRUE(keychain->write("__access_token__", "secret"));
      // The modes are read while the store is open and after a write, since SQLite normally
      // deletes the -wal and -shm files when the last connection closes.
      EXPECT_EQ(modeOf(path), 0600);
      // SQLite's write-ahead log and shared-memory files hold the same data.
      EXPECT_EQ(modeOf(path.string() + "-wal"), 0600);
      EXPECT_EQ(modeOf(path.string() + "-shm"), 0600);
    }
    ::umask(previous);
  }
}

TEST_F(KeychainStoreTest, EveryCallFailsWhileProtectedDataIsUnavailable) {
  auto keychain = openKeychain(file);
  ASSERT_TRUE(keychain->write("__access_token__", "a1"));
  keychain->setProtectedDataAvailable(false);
  EXPECT_FALSE(keychain->isProtectedDataAvailable());

  struct Case {
    const char* note;
    std::function<StoreResult<void>()> call;
  };
  // Drops the value but keeps the error, so calls with different result types fit the one
  // signature in the table.
  auto discard = [](auto result) -> StoreResult<void> {
    if (!result) return std::unexpected(result.error());
    return {};
  };
  const Case cases[] = {
      {"read", [&] { return discard(keychain->read("__access_token__")); }},
      {"readAll", [&] { return discard(keychain->readAll()); }},
      {"containsKey", [&] { return discard(keychain->containsKey("__access_token__")); }},
      {"write", [&] { return keychain->write("__access_token__", "a2"); }},
      {"remove", [&] { return keychain->remove("__access_token__"); }},
      {"removeAll", [&] { return keychain->removeAll(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.note);
    auto result = c.call();
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().kind, StoreError::Kind::ProtectedDataUnavailable);
    // The note doubles as the operation name expected in the message, so each note must match its
    // method's name exactly.
    EXPECT_EQ(result.error().message,
              std::string("keychain: ") + c.note +
                  ": protected data is not available (the device has not been unlocked)");
  }

  keychain->setProtectedDataAvailable(true);
  // Still reading "a1" proves that the refused write, remove and removeAll left the row untouched.
  EXPECT_EQ(testing::valueOf(keychain->read("__access_token__")), std::optional<std::string>("a1"));
}

TEST_F(KeychainStoreTest, ListenersHearEachChangeOnce) {
  auto keychain = openKeychain(file);
  std::vector<std::string> heard;
  auto first = keychain->addProtectedDataListener(
      [&](bool available) { heard.push_back(std::string("first ") + (available ? "on" : "off")); });
  keychain->addProtectedDataListener(
      [&](bool available) { heard.push_back(std::string("second ") + (available ? "on" : "off")); });

  keychain->setProtectedDataAvailable(true);  // no change: nobody hears it
  keychain->setProtectedDataAvailable(false);
  // From here only the second listener remains, so the change back to available adds "second on"
  // alone.
  keychain->removeProtectedDataListener(first);
  keychain->setProtectedDataAvailable(true);

  EXPECT_EQ(heard, (std::vector<std::string>{"first off", "second off", "second on"}));
}

// The start-up wait: subscribe first, then ask; a listener that unsubscribes itself.
TEST_F(KeychainStoreTest, WaitingForUnlockEndsAtTheFirstAvailableEvent) {
  auto keychain = openKeychain(file);
  keychain->setProtectedDataAvailable(false);

  int woken = 0;
  KeychainStore::ListenerId id = 0;
  // The id is captured by reference because it is assigned only after the lambda has been built.
  // The listener erases itself while running, which relies on the setter holding its own shared
  // pointer to it.
  id = keychain->addProtectedDataListener([&](bool available) {
    if (!available) return;
    keychain->removeProtectedDataListener(id);
    ++woken;
  });
  ASSERT_FALSE(keychain->isProtectedDataAvailable());

  keychain->setProtectedDataAvailable(true);
  // Listeners run inside the setter, so the count can be checked without any loop.
  ASSERT_EQ(woken, 1);
  EXPECT_TRUE(keychain->write("__access_token__", "after unlock"));
  keychain->setProtectedDataAvailable(false);
  keychain->setProtectedDataAvailable(true);
  // Another lock and unlock leaves the count at 1, so the listener really was removed.
  EXPECT_EQ(woken, 1);
}

TEST_F(KeychainStoreTest, WaitForProtectedDataAvailableResumesOnTheLoopAfterUnlock) {
  auto keychain = openKeychain(file);
  boost::asio::io_context io;
  auto waitThenRead = [&]() -> Task<std::string> {
    co_await keychain->waitForProtectedDataAvailable();
    co_return testing::valueOf(keychain->read("__access_token__")).value_or("");
  };
  ASSERT_TRUE(keychain->write("__access_token__", "a1"));

  // Available already: completes without any change.
  std::optional<std::string> first;
  spawn(io.get_executor(), waitThenRead(), [&](std::exception_ptr, std::string v) { first = v; });
  // Polling runs whatever is ready and returns without blocking, so a wait that wrongly suspended
  // would leave first empty instead of hanging the test.
  io.poll();
  EXPECT_EQ(first, "a1");

  keychain->setProtectedDataAvailable(false);
  std::optional<std::string> second;
  spawn(io.get_executor(), waitThenRead(), [&](std::exception_ptr, std::string v) { second = v; });
  // The earlier poll ran out of work and left the context stopped, and a stopped context runs no
  // handlers until it is restarted.
  io.restart();
  io.poll();
  // Still empty because the coroutine is suspended in the wait and has not reached its read.
  EXPECT_EQ(second, std::nullopt);

  keychain->setProtectedDataAvailable(true);
  EXPECT_EQ(second, std::nullopt);  // resumes on the loop, not inside the setter
  io.restart();
  // Runs the handler that the setter's notification posted, which resumes the coroutine and lets
  // it read the item.
  io.poll();
  EXPECT_EQ(second, "a1");
}

TEST_F(KeychainStoreTest, AWriteByAnotherProcessIsReadWithoutReopening) {
  auto keychain = openKeychain(file);
  ASSERT_TRUE(keychain->write("__refresh_token__", "r1"));
  // The parent's store stays open during the child's write, so "r2" can come only from a fresh
  // read of the file.
  ASSERT_EQ(testing::runInChildProcess({"keychain-write", file.string(), "__refresh_token__", "r2"}), 0);
  EXPECT_EQ(testing::valueOf(keychain->read("__refresh_token__")), std::optional<std::string>("r2"));
  EXPECT_EQ(modeOf(file), 0600);
}

}  // namespace
}  // namespace keychain_store_test
}  // namespace plannora
