/*
 * Follows the next-task widget from stored strings to drawn text. Tests write keys into an
 * app-group suite in a temporary directory, read them back through AppGroupReader, and compare the
 * view's texts in order. Title casing is checked on its own, and the placeholder is drawn without
 * a store.
 */
#include "widgets/agendawidget/up_next_widget.h"

#include <gtest/gtest.h>

#include "platform/device/temp_data_dir.h"

namespace plannora::widgets {
namespace up_next_widget_test {
namespace {

// Members initialise in declaration order, so dir must come first: suite opens inside it, and
// reader shares suite, so a test can write through one and read through the other.
struct Store {
  TempDataDir dir;
  std::shared_ptr<AppGroupStore> suite{AppGroupStore::open(dir.dataDir().appGroupDirectory(), kAppGroupId).value()};
  AppGroupReader reader{suite};
};

TEST(UpNextWidget, TitleCase) {
  const struct { const char* note; const char* in; const char* out; } rows[] = {
      {"mixed case words", "finish LAB report", "Finish Lab Report"},
      {"blanks kept", "  read  ch. 3 ", "  Read  Ch. 3 "},
      {"non-ASCII letters", "élan ÜBER", "Élan Über"},
      {"empty", "", ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.note);
    EXPECT_EQ(titleCased(row.in), row.out);
  }
}

TEST(UpNextWidget, ReadsTheTwoKeys) {
  Store store;
  const DateTime now = DateTime::local(2025, 3, 10, 9);
  ASSERT_TRUE(store.suite->setString("_upnextTitle", "finish LAB report"));
  ASSERT_TRUE(store.suite->setString("_upnextTime", "Today 14:00"));
  const auto timeline = upNextTimeline(store.reader, now);
  ASSERT_EQ(timeline.entries.size(), 1u);
  EXPECT_EQ(timeline.policy, ReloadPolicy::atEnd);
  // The entry still holds the title as stored; recasing happens only when the view is built.
  EXPECT_EQ(timeline.entries[0], (UpNextTaskEntry{.title = "finish LAB report", .time = "Today 14:00", .date = now}));
  EXPECT_EQ(texts(upNextWidgetView(timeline.entries[0])),
            (std::vector<std::string>{"UP NEXT", "Finish Lab Report", "Today 14:00"}));
}

TEST(UpNextWidget, EmptyOrMissingTitleReadsNoUpcomingTask) {
  Store store;
  const DateTime now = DateTime::local(2025, 3, 10, 9);
  EXPECT_EQ(loadUpNextEntry(store.reader, now).title, "No upcoming task.");
  EXPECT_EQ(loadUpNextEntry(AppGroupReader(nullptr), now).title, "No upcoming task.");
  // A title stored as empty takes the same fallback as a missing one, and the time is still shown.
  ASSERT_TRUE(store.suite->setString("_upnextTitle", ""));
  ASSERT_TRUE(store.suite->setString("_upnextTime", "Tomorrow"));
  const auto entry = loadUpNextEntry(store.reader, now);
  EXPECT_EQ(texts(upNextWidgetView(entry)), (std::vector<std::string>{"UP NEXT", "No upcoming task.", "Tomorrow"}));
}

TEST(UpNextWidget, PlaceholderShowsTheLabelAlone) {
  // The placeholder's empty title is not the fallback sentence, so it passes through titleCased
  // and stays empty.
  const auto view = upNextWidgetView(upNextPlaceholderEntry(DateTime::local(2025, 3, 10)));
  EXPECT_EQ(texts(view), (std::vector<std::string>{"UP NEXT", "", ""}));
  EXPECT_TRUE(findAll(view, "link").empty());
  EXPECT_EQ(attribute(view, "data-url"), "");
}

}  // namespace
}  // namespace up_next_widget_test
}  // namespace plannora::widgets
