/*
 * Tests the preferences store against real files in a temporary directory. Because reads come from
 * memory, a test proves that something was saved by opening a second store on the same file or by
 * calling reload(). Two stores open at once stand for two processes, and one test starts real
 * child processes. A shared table of typed values drives the tests of round trips and of reads
 * with the wrong type.
 */
#include "platform/device/preferences_store.h"

#include <gtest/gtest.h>

#include "platform/device/store_testing.h"
#include "platform/device/temp_data_dir.h"

namespace plannora {
namespace preferences_store_test {
namespace {

// A failed open is recorded as a test failure with its message, and the caller gets null. The
// message is evaluated only on failure, when there is an error to read.
std::unique_ptr<PreferencesStore> openPrefs(const std::filesystem::path& file) {
  auto prefs = PreferencesStore::open(file);
  EXPECT_TRUE(prefs) << prefs.error().message;
  return prefs ? std::move(*prefs) : nullptr;
}

class PreferencesStoreTest : public ::testing::Test {
 protected:
  // Must stay above file, whose initialiser asks temp for its path.
  TempDataDir temp;
  std::filesystem::path file = temp.dataDir().preferencesFile();
};

struct TypedCase {
  const char* note;
  StoreValue value;
};

// The note doubles as the preference key, so notes must be unique or one row would overwrite
// another. The rows favour values that a careless encoding would change: a whole double, a string
// of digits, list items holding commas, quotes or brackets, and an empty list.
const TypedCase kTypedCases[] = {
    {"bool true", true},
    {"bool false", false},
    {"int", std::int64_t{42}},
    {"int beyond 32 bits", std::int64_t{-9'000'000'000'123}},
    {"double", 3.25},
    {"double that is whole", 3.0},
    {"string", std::string("light")},
    {"empty string", std::string()},
    {"string that looks like a number", std::string("12")},
    {"string with quotes and unicode", std::string("\"a\" — é")},
    {"string list", std::vector<std::string>{"a", "b,c", "[\"d\"]"}},
    {"empty string list", std::vector<std::string>{}},
};

// The inner block destroys the first store before the second opens, so the values compared must
// have come from the file.
TEST_F(PreferencesStoreTest, ValuesKeepTheirTypeAcrossReopen) {
  {
    auto prefs = openPrefs(file);
    for (const auto& c : kTypedCases) ASSERT_TRUE(prefs->set(c.note, c.value));
  }
  auto reopened = openPrefs(file);
  for (const auto& c : kTypedCases) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(reopened->get(c.note), c.value);
  }
}

TEST_F(PreferencesStoreTest, ReadOfAnotherTypeGivesNoValue) {
  auto prefs = openPrefs(file);
  for (const auto& c : kTypedCases) {
    SCOPED_TRACE(c.note);
    ASSERT_TRUE(prefs->set(c.note, c.value));
    // The index of the variant's held type picks the one getter that may answer. The int 42 has
    // index 1, so getInt() has a value and the other four have none, even getDouble().
    const std::size_t type = c.value.index();
    EXPECT_EQ(prefs->getBool(c.note).has_value(), type == 0);
    EXPECT_EQ(prefs->getInt(c.note).has_value(), type == 1);
    EXPECT_EQ(prefs->getDouble(c.note).has_value(), type == 2);
    EXPECT_EQ(prefs->getString(c.note).has_value(), type == 3);
    EXPECT_EQ(prefs->getStringList(c.note).has_value(), type == 4);
  }
}

TEST_F(PreferencesStoreTest, OverwriteChangesTheType) {
  auto prefs = openPrefs(file);
  ASSERT_TRUE(prefs->setInt("skip_version_code", 3));
  ASSERT_TRUE(prefs->setString("skip_version_code", "3"));
  EXPECT_EQ(prefs->getInt("skip_version_code"), std::nullopt);
  // A second store on the same file shows that the new type was saved, not just changed in memory.
  EXPECT_EQ(openPrefs(file)->getString("skip_version_code"), "3");
}

TEST_F(PreferencesStoreTest, RemoveAndClearArePersisted) {
  {
    auto prefs = openPrefs(file);
    ASSERT_TRUE(prefs->setBool("first_run", false));
    ASSERT_TRUE(prefs->setInt("app_launch_count", 2));
    ASSERT_TRUE(prefs->setString("__pomodoro_them_mode__", "dark"));
    ASSERT_TRUE(prefs->remove("app_launch_count"));
    // Removing a key that was never stored counts as success.
    ASSERT_TRUE(prefs->remove("never_written"));
    EXPECT_FALSE(prefs->containsKey("app_launch_count"));
    EXPECT_EQ(prefs->getKeys(), (std::set<std::string>{"__pomodoro_them_mode__", "first_run"}));
  }
  auto prefs = openPrefs(file);
  // The same keys after reopening show that the removal reached the file.
  EXPECT_EQ(prefs->getKeys(), (std::set<std::string>{"__pomodoro_them_mode__", "first_run"}));
  ASSERT_TRUE(prefs->clear());
  EXPECT_TRUE(prefs->getKeys().empty());
  EXPECT_TRUE(openPrefs(file)->getKeys().empty());
}

// Two stores share one file, each with its own copy. The second one overwrites a key, removes one
// and adds one, and the first must show none of this until it reloads.
TEST_F(PreferencesStoreTest, ReadsComeFromTheCopyUntilReload) {
  auto foreground = openPrefs(file);
  auto background = openPrefs(file);
  ASSERT_TRUE(foreground->setString("__pomodoro_session__", "old"));
  ASSERT_TRUE(foreground->setBool("first_run", false));

  ASSERT_TRUE(background->reload());
  ASSERT_TRUE(background->setString("__pomodoro_session__", "new"));
  ASSERT_TRUE(background->remove("first_run"));
  ASSERT_TRUE(background->setInt("app_launch_count", 1));

  // Still the values from before the other store's writes, including the key it removed.
  EXPECT_EQ(foreground->getString("__pomodoro_session__"), "old");
  EXPECT_EQ(foreground->getBool("first_run"), false);
  ASSERT_TRUE(foreground->reload());
  EXPECT_EQ(foreground->getString("__pomodoro_session__"), "new");
  // A reload replaces the whole copy rather than merging into it, so removed keys vanish too.
  EXPECT_FALSE(foreground->containsKey("first_run"));
  EXPECT_EQ(foreground->getInt("app_launch_count"), 1);
}

TEST_F(PreferencesStoreTest, AnotherProcessSeesWritesAndItsWritesShowAfterReload) {
  auto prefs = openPrefs(file);
  ASSERT_TRUE(prefs->setString("__widget_settings__", "{}"));

  // The child is to find the value without any explicit flush or close here, as set() has already
  // committed it.
  EXPECT_EQ(testing::runInChildProcess({"prefs-expect", file.string(), "__widget_settings__", "{}"}), 0);
  // These two are assertions because the checks below make no sense if a child's write failed.
  ASSERT_EQ(testing::runInChildProcess({"prefs-set", file.string(), "app_launch_count", "int", "7"}), 0);
  ASSERT_EQ(testing::runInChildProcess({"prefs-set", file.string(), "__pomodoro_session__", "string",
                                        "{\"running\":true}"}), 0);

  EXPECT_EQ(prefs->getInt("app_launch_count"), std::nullopt);
  ASSERT_TRUE(prefs->reload());
  EXPECT_EQ(prefs->getInt("app_launch_count"), 7);
  EXPECT_EQ(prefs->getString("__pomodoro_session__"), "{\"running\":true}");
  // The reload must also keep what this process wrote itself.
  EXPECT_EQ(prefs->getString("__widget_settings__"), "{}");
}

// A directory cannot be opened as a database. The error must keep its Io kind while its message
// gains the store's prefix.
TEST_F(PreferencesStoreTest, OpenFailsWithIoErrorOnADirectory) {
  auto prefs = PreferencesStore::open(temp.path());
  ASSERT_FALSE(prefs);
  EXPECT_EQ(prefs.error().kind, StoreError::Kind::Io);
  EXPECT_TRUE(prefs.error().message.starts_with("preferences: open: ")) << prefs.error().message;
}

}  // namespace
}  // namespace preferences_store_test
}  // namespace plannora
