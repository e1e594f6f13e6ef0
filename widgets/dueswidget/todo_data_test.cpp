/*
 * Exercises decoding, the switch between days and the display settings, the last two against a
 * real store in a temporary directory. Tests write raw texts through the store's writing side and
 * read them back through the reader the widget uses. A pinned time zone makes local midnight the
 * same on every machine.
 */
#include "widgets/dueswidget/todo_data.h"

#include <gtest/gtest.h>

#include "platform/core/zone_pin_testing.h"
#include "platform/device/temp_data_dir.h"
#include "widgets/common/background_intent.h"

namespace plannora::widgets {
namespace todo_data_test {
namespace {

// Member order matters: the suite opens inside the directory and the reader is built from the
// suite, so they must be declared in this order. Destruction runs in reverse, which drops the
// suite before its directory.
struct Store {
  TempDataDir dir;
  std::shared_ptr<AppGroupStore> suite{AppGroupStore::open(dir.dataDir().appGroupDirectory(), kAppGroupId).value()};
  AppGroupReader reader{suite};
};

const char* kTask = R"({"id":"t1","title":"Essay","subjectColorHex":"#FF0000","completed":false,"trailingText":"14:00","trailingStyle":"time"})";

// Local time in March 2025, so the moment it names depends on the zone the fixture pins.
DateTime at(int h, int d = 10) { return DateTime::local(2025, 3, d, h); }

// Holding the pin as a fixture member keeps the zone in place for the whole test body.
class TodoData : public ::testing::Test {
  ZonePin zone_{"Europe/London"};
};

TEST_F(TodoData, LenientDayStrictTasks) {
  // Mixes what a day tolerates in one document: a null list, an unknown key and several absent
  // ones, around one complete task.
  const auto read = decodeTodoSnapshot(std::string(R"({"progress":1,"today":[)") + kTask +
                                       R"(],"tomorrow":null,"dueTodayCount":2,"generatedAt":"x"})");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->progress, 1.0);
  EXPECT_EQ(read->dueTodayCount, 2);
  ASSERT_EQ(read->today.size(), 1u);
  EXPECT_EQ(read->today[0].trailingStyle, TodoTrailingStyle::time);
  EXPECT_EQ(decodeTodoSnapshot("{}"), TodoSnapshot{});
  // The rows include an unknown trailing style, a task lacking its style, a count written as text,
  // an object in place of a list and an array as the root. Each must fail as a whole instead of
  // giving a partly filled snapshot.
  const char* rejected[] = {
      R"({"tomorrow":[{"id":"t","title":"x","subjectColorHex":"","completed":false,"trailingText":"","trailingStyle":"soon"}]})",
      R"({"today":[{"id":"t","title":"x","subjectColorHex":"","completed":false,"trailingText":""}]})",
      R"({"dueTodayCount":"2"})",
      R"({"today":{}})",
      "",
      "[]",
  };
  for (const char* text : rejected) {
    SCOPED_TRACE(text);
    testing::internal::CaptureStderr();
    EXPECT_EQ(decodeTodoSnapshot(text), std::nullopt);
    // rfind with position 0 can match only at the start, so 0 means that the output begins with
    // this prefix.
    EXPECT_EQ(testing::internal::GetCapturedStderr().rfind("Failed to decode TodoSnapshot: ", 0), 0u);
  }
}

// Walks one store through successive states, each step building on what the previous one wrote, so
// the order of the blocks matters.
TEST_F(TodoData, EntriesSwitchAtTheNextDaysMidnight) {
  Store s;
  TodoSnapshot today{.dueTodayCount = 1}, next{.dueTodayCount = 5, .day = "2025-03-11"};
  // With nothing stored there is still one entry, holding a default snapshot and default settings,
  // so the widget has something to draw.
  EXPECT_EQ(makeTodoEntries(s.reader, at(22)), (std::vector<TodoTimelineEntry>{{at(22), {}, {}}}));

  ASSERT_TRUE(s.suite->setString("_todoSnapshotJson", boost::json::serialize(today.toJson())));
  ASSERT_TRUE(s.suite->setString("_todoSnapshotNextDayJson", boost::json::serialize(next.toJson())));
  const auto evening = makeTodoEntries(s.reader, at(22));
  ASSERT_EQ(evening.size(), 2u);
  EXPECT_EQ(evening[0].snapshot, today);
  EXPECT_EQ(evening[1].date, at(0, 11));
  EXPECT_EQ(evening[1].snapshot, next);

  // The store is unchanged; only the clock moved past the next day's start, and today's snapshot
  // drops out without the app writing anything.
  const auto afterMidnight = makeTodoEntries(s.reader, at(1, 11));
  ASSERT_EQ(afterMidnight.size(), 1u);
  EXPECT_EQ(afterMidnight[0].snapshot, next);

  next.day = "";
  ASSERT_TRUE(s.suite->setString("_todoSnapshotNextDayJson", boost::json::serialize(next.toJson())));
  EXPECT_EQ(makeTodoEntries(s.reader, at(22)), (std::vector<TodoTimelineEntry>{{at(22), today, {}}}));

  testing::internal::CaptureStderr();
  ASSERT_TRUE(s.suite->setString("_todoSnapshotJson", ""));
  EXPECT_EQ(makeTodoEntries(s.reader, at(22)).front().snapshot, TodoSnapshot{});
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Failed to decode TodoSnapshot: "), std::string::npos);
}

TEST_F(TodoData, DisplaySettings) {
  const struct {
    const char* note;
    // An empty optional means that the key is never written, which is a different case from a
    // stored text that can't be used.
    std::optional<const char*> settings, theme;
    WidgetDisplaySettings expected;
    ColorScheme scheme;
  } rows[] = {
      {"system with the dark theme", R"({"shared":{"appearance":"system"}})", "dark", {.appTheme = "dark"},
       ColorScheme::dark},
      {"system with aura", R"({"shared":{"appearance":"system"}})", "aura", {.appTheme = "aura"}, ColorScheme::light},
      {"no settings yet: the app's dark theme still counts", {}, "dark", {.appTheme = "dark"}, ColorScheme::dark},
      {"a flag written as text keeps its default", R"({"todoList":{"showDueCount":"false","completeFromWidget":false}})",
       {}, {.completeFromWidget = false}, ColorScheme::light},
      {"not an object: the app's theme", "[1]", "dark", {.appTheme = "dark"}, ColorScheme::dark},
      {"appearance dark", R"({"shared":{"appearance":"dark"},"todoList":{"showDueCount":false}})", {},
       {.appearance = "dark", .showDueCount = false}, ColorScheme::dark},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.note);
    // A new store for each row keeps one row's keys from reaching the next.
    Store s;
    if (row.settings) {
      ASSERT_TRUE(s.suite->setString("_widgetSettingsJson", *row.settings));
    }
    if (row.theme) {
      ASSERT_TRUE(s.suite->setString("_theme", *row.theme));
    }
    // Compares the whole struct, so each row also proves that the settings it doesn't mention kept
    // their defaults.
    EXPECT_EQ(loadTodoDisplaySettings(s.reader), row.expected);
    EXPECT_EQ(resolveTodoColorScheme(loadTodoDisplaySettings(s.reader)), row.scheme);
  }
}

}  // namespace
}  // namespace todo_data_test
}  // namespace plannora::widgets
