/*
 * Runs the migration on file-backed stores in a temporary directory and compares the final content
 * of both classes and the flag. The step hook is the means of interruption: it either throws, as a
 * crash would, or locks the keychain so that the next call fails. A second run without the hook
 * then has to finish the work.
 */
#include "lib/services/keychain_migration.h"

#include <gtest/gtest.h>

#include "lib/services/shared_preference_service.h"
#include "lib/services/storage_keys.h"
#include "platform/device/temp_data_dir.h"

namespace plannora {
namespace keychain_migration_test {
namespace {

constexpr auto kLegacy = KeychainAccessibility::WhenUnlocked;
constexpr auto kCurrent = KeychainAccessibility::FirstUnlock;

// Not a StorageError, so the migration's handler does not catch it and no item is put back, just
// as after a real crash.
struct SimulatedCrash : std::logic_error {
  SimulatedCrash() : std::logic_error("crash") {}
};

// The directory is declared first because the stores open files inside it, and members are
// destroyed in reverse, so it also goes last.
struct Stores {
  TempDataDir dir;
  std::unique_ptr<PreferencesStore> prefs = std::move(*PreferencesStore::open(dir.dataDir().preferencesFile()));
  std::unique_ptr<KeychainStore> keychain = std::move(*KeychainStore::open(dir.dataDir().keychainFile()));

  // Compares the whole map, so a leftover "__migrating__" copy fails the check as well as a
  // missing item.
  void expectMigrated(const std::map<std::string, std::string>& items) {
    EXPECT_EQ(*keychain->readAll(kCurrent), items);
    EXPECT_TRUE(keychain->readAll(kLegacy)->empty());
    EXPECT_EQ(prefs->getBool(storage_keys::kFirstUnlockMigrated), true);
  }
};

// A map iterates in key order: access token, user information, refresh token. An interruption at
// the second item therefore leaves one item moved, one midway and one untouched.
const std::map<std::string, std::string> kItems = {
    {"__access_token__", "a"}, {"__refresh_token__", "r"}, {"__plannora_user_information__", "{}"}};

TEST(KeychainMigration, MovesEveryLegacyItemOnce) {
  Stores s;
  for (const auto& [key, value] : kItems) ASSERT_TRUE(s.keychain->write(key, value, kLegacy));
  migrateKeychainAccessibility(*s.keychain, *s.prefs);
  s.expectMigrated(kItems);

  // Done once: a later legacy item stays where it is.
  ASSERT_TRUE(s.keychain->write("late", "x", kLegacy));
  // The flag is set by now, so this call returns before it reads the keychain.
  migrateKeychainAccessibility(*s.keychain, *s.prefs);
  EXPECT_EQ(s.keychain->read("late", kLegacy).value(), "x");
}

TEST(KeychainMigration, ARunInterruptedAtAnyStepIsCompletedByTheNext) {
  for (const char* step : {"copied", "legacy-removed", "written", "copy-removed"}) {
    SCOPED_TRACE(step);
    Stores s;
    for (const auto& [key, value] : kItems) ASSERT_TRUE(s.keychain->write(key, value, kLegacy));
    // The counter lives in the closure, hence mutable. It counts only the step under test and
    // throws the second time that step is reported.
    const MigrationStepHook crashOnSecond = [step, seen = 0](std::string_view name, std::string_view) mutable {
      if (name == step && ++seen == 2) throw SimulatedCrash();
    };
    EXPECT_THROW(migrateKeychainAccessibility(*s.keychain, *s.prefs, crashOnSecond), SimulatedCrash);
    EXPECT_FALSE(s.prefs->getBool(storage_keys::kFirstUnlockMigrated).value_or(false));

    migrateKeychainAccessibility(*s.keychain, *s.prefs);
    s.expectMigrated(kItems);
  }
}

TEST(KeychainMigration, ACopyOfAKeyMissingFromBothViewsIsRestored) {
  Stores s;
  // What a crash between removing the legacy item and writing it leaves behind.
  ASSERT_TRUE(s.keychain->write("__migrating____access_token__", "a", kCurrent));
  // Here the key also exists under its own name, so "r" has to win and the copy's "stale" has to
  // be dropped.
  ASSERT_TRUE(s.keychain->write("__migrating____refresh_token__", "stale", kCurrent));
  ASSERT_TRUE(s.keychain->write("__refresh_token__", "r", kCurrent));
  migrateKeychainAccessibility(*s.keychain, *s.prefs);
  s.expectMigrated({{"__access_token__", "a"}, {"__refresh_token__", "r"}});
}

TEST(KeychainMigration, AFailedStepPutsTheItemBackAndLeavesTheFlagUnset) {
  Stores s;
  ASSERT_TRUE(s.keychain->write("__access_token__", "a", kLegacy));
  // Locks the store when the value "a" exists only as the copy in the new class. The write that
  // follows fails, which raises the StorageError.
  const MigrationStepHook lockAfterRemoval = [&](std::string_view name, std::string_view) {
    if (name == "legacy-removed") s.keychain->setProtectedDataAvailable(false);
  };
  // The store refuses every call while locked, so the put-back waits for the next run.
  EXPECT_THROW(migrateKeychainAccessibility(*s.keychain, *s.prefs, lockAfterRemoval), StorageError);
  EXPECT_FALSE(s.prefs->getBool(storage_keys::kFirstUnlockMigrated).value_or(false));
  s.keychain->setProtectedDataAvailable(true);
  // Finds the copy without its real key in either class and restores "a" from it.
  migrateKeychainAccessibility(*s.keychain, *s.prefs);
  s.expectMigrated({{"__access_token__", "a"}});
}

}  // namespace
}  // namespace keychain_migration_test
}  // namespace plannora
