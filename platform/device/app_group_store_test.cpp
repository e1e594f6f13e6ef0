/*
 * Tests the suite store through separate store objects on one directory, named app and widget
 * after the two sides that share a suite. The fixture supplies a temporary directory and opens
 * suites in it. Some steps write from a child process, so the results have to travel through the
 * file and not through memory.
 */
#include "platform/device/app_group_store.h"

#include <gtest/gtest.h>

#include "platform/device/store_testing.h"
#include "platform/device/temp_data_dir.h"

namespace plannora {
namespace app_group_store_test {
namespace {

constexpr std::string_view kSuite = "group.com.plannora.app";

class AppGroupStoreTest : public ::testing::Test {
 protected:
  // The streamed message is evaluated only when the expectation fails, so error() is not touched
  // on a successful open.
  std::unique_ptr<AppGroupStore> openSuite() {
    auto suite = AppGroupStore::open(directory, kSuite);
    EXPECT_TRUE(suite) << suite.error().message;
    return suite ? std::move(*suite) : nullptr;
  }

  TempDataDir temp;
  // Initialised from temp, so it must stay declared after it.
  std::filesystem::path directory = temp.dataDir().appGroupDirectory();
};

// The inner scope destroys the writing store before the reading one opens, so the values can only
// come from the file.
TEST_F(AppGroupStoreTest, TypedValuesPersistAndWrongTypesGiveNoValue) {
  {
    auto app = openSuite();
    ASSERT_TRUE(app->setString("_theme", "dark"));
    ASSERT_TRUE(app->setDouble("_timerPercentageIOS", 0.5));
    ASSERT_TRUE(app->setInt("_sessionEndAtMs", 1'741'597'200'000));
    ASSERT_TRUE(app->setBool("_flag", true));
  }
  EXPECT_TRUE(std::filesystem::exists(directory / "group.com.plannora.app.sqlite"));
  auto widget = openSuite();
  EXPECT_EQ(testing::valueOf(widget->getString("_theme")), std::optional<std::string>("dark"));
  EXPECT_EQ(testing::valueOf(widget->getDouble("_timerPercentageIOS")), std::optional<double>(0.5));
  EXPECT_EQ(testing::valueOf(widget->getInt("_sessionEndAtMs")), std::optional<std::int64_t>(1'741'597'200'000));
  EXPECT_EQ(testing::valueOf(widget->getBool("_flag")), std::optional<bool>(true));

  // Each key exists but holds another type. Numbers are not converted either: the stored double
  // 0.5 gives no int, and the stored int gives no double.
  EXPECT_EQ(testing::valueOf(widget->getInt("_timerPercentageIOS")), std::optional<std::int64_t>());
  EXPECT_EQ(testing::valueOf(widget->getDouble("_sessionEndAtMs")), std::optional<double>());
  EXPECT_EQ(testing::valueOf(widget->getString("_flag")), std::optional<std::string>());
  EXPECT_EQ(testing::valueOf(widget->getString("_missing")), std::optional<std::string>());
}

// Keeps one reader open across writes from another connection and then from another process. A
// reader that cached "Maths" would fail after the child writes "Physics".
TEST_F(AppGroupStoreTest, AnOpenReaderSeesTheLastCommittedWrite) {
  auto widget = openSuite();
  auto app = openSuite();
  ASSERT_TRUE(app->setString("_upnextTitle", "Maths"));
  EXPECT_EQ(testing::valueOf(widget->getString("_upnextTitle")), std::optional<std::string>("Maths"));

  ASSERT_EQ(testing::runInChildProcess(
                {"appgroup-set", directory.string(), std::string(kSuite), "_upnextTitle", "Physics"}),
            0);
  EXPECT_EQ(testing::valueOf(widget->getString("_upnextTitle")), std::optional<std::string>("Physics"));
  // An empty string is a stored value and must stay distinct from a missing key.
  ASSERT_TRUE(app->setString("_upnextTitle", ""));
  EXPECT_EQ(testing::valueOf(widget->getString("_upnextTitle")), std::optional<std::string>(""));
}

// Numbers are shared by all kinds: the two single requests get 1 and 2, so the reload of all gets
// 3 and lifts even DueTaskWidget, which had no request of its own.
TEST_F(AppGroupStoreTest, ReloadRequestsRaiseTheGenerationOfTheKindsTheyCover) {
  auto app = openSuite();
  auto widget = openSuite();
  auto generation = [&](std::string_view kind) { return testing::valueOf(widget->reloadGeneration(kind)); };
  EXPECT_EQ(generation("GlanceWidget"), 0);

  ASSERT_TRUE(app->reloadTimelines("GlanceWidget"));
  ASSERT_TRUE(app->reloadTimelines("UpNextClassWidgetV2"));
  EXPECT_EQ(generation("GlanceWidget"), 1);
  EXPECT_EQ(generation("UpNextClassWidgetV2"), 2);
  EXPECT_EQ(generation("DueTaskWidget"), 0);

  ASSERT_TRUE(app->reloadAllTimelines());
  EXPECT_EQ(generation("GlanceWidget"), 3);
  EXPECT_EQ(generation("DueTaskWidget"), 3);

  // The child continues from the highest stored number, 3, and writes 4 for its kind alone.
  // GlanceWidget stays at 3, so it has no reason to redraw.
  ASSERT_EQ(testing::runInChildProcess(
                {"appgroup-reload", directory.string(), std::string(kSuite), "DueTaskWidget"}),
            0);
  EXPECT_EQ(generation("DueTaskWidget"), 4);
  EXPECT_EQ(generation("GlanceWidget"), 3);
}

TEST_F(AppGroupStoreTest, SuiteNamesThatAreNotPlainFileNamesAreRejected) {
  struct Case {
    const char* note;
    std::string_view name;
    bool valid;
  };
  // The NUL case passes an explicit length of 7, because a view built from the plain literal would
  // end at "group" and be valid.
  const Case cases[] = {
      {"the app's group", "group.com.plannora.app", true},
      {"dashes and underscores", "group-a_b", true},
      {"empty", "", false},
      {"hidden file", ".group", false},
      {"parent directory", "..", false},
      {"path separator", "../outside", false},
      {"space", "group a", false},
      {"NUL", std::string_view("group\0a", 7), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.note);
    auto suite = AppGroupStore::open(directory, c.name);
    EXPECT_EQ(suite.has_value(), c.valid);
    if (!c.valid) {
      EXPECT_EQ(suite.error().kind, StoreError::Kind::InvalidArgument);
      EXPECT_TRUE(suite.error().message.starts_with("app group: invalid suite name"));
    }
  }
  // The name is checked before any file is opened, so "../outside" must leave nothing behind.
  EXPECT_FALSE(std::filesystem::exists(temp.path() / "outside.sqlite"));
}

}  // namespace
}  // namespace app_group_store_test
}  // namespace plannora
