/*
 * Follows the focus timer from stored keys to the rendered view, using a store in a temporary
 * directory. Tests write through Store::suite and read through Store::reader, then pass the result
 * to makeCounterTimeline and counterWidgetView. Times are counted from the fixed kNow, so results
 * don't depend on the clock, and stores are created per test or table row, so no keys carry over.
 * Colours and the button's intent are checked without a store.
 */
#include "widgets/focuswidget/counter_widget.h"

#include <gtest/gtest.h>

#include "platform/core/zone_pin_testing.h"
#include "platform/device/temp_data_dir.h"

namespace plannora::widgets {
namespace counter_widget_test {
namespace {

// Member order matters: suite opens inside dir, and reader is built from suite. Destruction runs
// in reverse, so the directory goes last.
struct Store {
  TempDataDir dir;
  std::shared_ptr<AppGroupStore> suite{AppGroupStore::open(dir.dataDir().appGroupDirectory(), kAppGroupId).value()};
  AppGroupReader reader{suite};
};

const DateTime kNow = DateTime::utc(2025, 3, 10, 9, 0, 0);

// The stored text and progress are always "25:00" and 1.0, whatever secondsLeft says, so a test
// can tell recomputed values from stored ones. A failed ASSERT leaves only this helper; the
// calling test carries on.
void writeRunning(Store& s, std::int64_t secondsLeft, std::int64_t total) {
  ASSERT_TRUE(s.suite->setString("_timerValue", "25:00"));
  ASSERT_TRUE(s.suite->setDouble("_timerPercentageIOS", 1.0));
  ASSERT_TRUE(s.suite->setString("_timerStatus", "Focus"));
  ASSERT_TRUE(s.suite->setString("_pomodoroMode", "focus"));
  ASSERT_TRUE(s.suite->setInt("_sessionEndAtMs", kNow.millisecondsSinceEpoch() + secondsLeft * 1000));
  ASSERT_TRUE(s.suite->setInt("_sessionTotalSeconds", total));
}

TEST(CounterWidget, RunningIntervalGivesOneEntryAMinute) {
  Store s;
  // 630 of 1500 seconds remain, hence 0.42. Entries fall on minutes 0 to 10, and the eleventh has
  // 30 seconds left.
  writeRunning(s, 10 * 60 + 30, 1500);
  const auto timeline = makeCounterTimeline(loadCounterEntry(s.reader, kNow));
  EXPECT_EQ(timeline.policy, ReloadPolicy::atEnd);
  ASSERT_EQ(timeline.entries.size(), 11u);
  EXPECT_EQ(timeline.entries[0].timerText, "10:30");
  EXPECT_NEAR(timeline.entries[0].progress, 0.42, 1e-9);
  EXPECT_EQ(timeline.entries[10].date, kNow.add(std::chrono::minutes(10)));
  EXPECT_EQ(timeline.entries[10].timerText, "0:30");
  const auto view = counterWidgetView(timeline.entries[0], WidgetFamily::small);
  ASSERT_EQ(findAll(view, "countdown").size(), 1u);
  // "Focus" is the stored status, shown as written; the colours depend on the separate mode key.
  EXPECT_EQ(texts(view), (std::vector<std::string>{"10:30", "Focus"}));
  EXPECT_EQ(attribute(*findAll(view, "symbol").front(), "data-symbol"), "pause.fill");
}

TEST(CounterWidget, LongIntervalStopsAtSixtyEntries) {
  Store s;
  // 5400 seconds would need 90 entries, so the cap applies: the last entry is at minute 59 with 31
  // minutes still to run. The text keeps minutes above 59 instead of adding hours.
  writeRunning(s, 90 * 60, 90 * 60);
  const auto timeline = makeCounterTimeline(loadCounterEntry(s.reader, kNow));
  ASSERT_EQ(timeline.entries.size(), 60u);
  EXPECT_EQ(timeline.entries.back().date, kNow.add(std::chrono::minutes(59)));
  EXPECT_EQ(timeline.entries.front().timerText, "90:00");
}

TEST(CounterWidget, PausedOrEndedShowsTheStoredValues) {
  // The second row does set endAt, but it is one second before kNow, so the entry isn't running
  // and the stored text and progress must pass through unchanged.
  const struct { const char* note; std::int64_t endMs; } rows[] = {
      {"paused: no end", 0},
      {"end in the past", kNow.millisecondsSinceEpoch() - 1000},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.note);
    Store s;
    ASSERT_TRUE(s.suite->setString("_timerValue", "12:05"));
    ASSERT_TRUE(s.suite->setDouble("_timerPercentageIOS", 0.48));
    ASSERT_TRUE(s.suite->setInt("_sessionEndAtMs", row.endMs));
    const auto timeline = makeCounterTimeline(loadCounterEntry(s.reader, kNow));
    EXPECT_EQ(timeline.policy, ReloadPolicy::never);
    ASSERT_EQ(timeline.entries.size(), 1u);
    EXPECT_EQ(timeline.entries[0].timerText, "12:05");
    EXPECT_DOUBLE_EQ(timeline.entries[0].progress, 0.48);
    const auto view = counterWidgetView(timeline.entries[0], WidgetFamily::large);
    EXPECT_TRUE(findAll(view, "countdown").empty());
    EXPECT_EQ(attribute(*findAll(view, "symbol").front(), "data-symbol"), "play.fill");
  }
}

TEST(CounterWidget, RunningWithoutTotalHasAnEmptyRing) {
  Store s;
  // A total of 0 must give 0 rather than a division by zero, even with two minutes left.
  writeRunning(s, 120, 0);
  EXPECT_EQ(loadCounterEntry(s.reader, kNow).progress, 0);
}

TEST(CounterWidget, EmptyStoreShowsTheDefaults) {
  Store s;
  const auto entry = loadCounterEntry(s.reader, kNow);
  EXPECT_EQ(entry.timerText, "25:00");
  // The store is open but has no progress key, so the ring is empty; the struct's default of 1.0
  // stays only when there is no store.
  EXPECT_EQ(entry.progress, 0);
  EXPECT_EQ(entry.timerState, "focus");
  EXPECT_EQ(entry.theme, "light");
  const auto view = counterWidgetView(entry, WidgetFamily::small);
  EXPECT_EQ(texts(view), (std::vector<std::string>{"25:00", "focus"}));
  // The first "text" element is the time, because an entry that isn't running draws plain text
  // instead of a countdown.
  EXPECT_EQ(styleOf(*findAll(view, "text").front(), "color"), "#30EAFD");
  EXPECT_EQ(styleOf(view, "background"), "#FFFFFF");
  EXPECT_EQ(attribute(view, "data-url"), "https://plannora.app/#/?type=pomodoro_timer");
  // Without a store at all: the placeholder's full ring.
  EXPECT_EQ(loadCounterEntry(AppGroupReader(nullptr), kNow).progress, 1.0);
}

TEST(CounterWidget, ThemeChoice) {
  // An empty optional leaves its key unwritten, which differs from storing an empty string. The
  // rows go down the order of choice: appearance, then "_theme", then "_currentTheme", then
  // "light".
  const struct {
    const char* note;
    std::optional<const char*> settings, theme, currentTheme;
    const char* expected;
  } rows[] = {
      {"appearance dark wins over the theme", R"({"shared":{"appearance":"dark"}})", "fire", {}, "dark"},
      {"appearance system follows the theme", R"({"shared":{"appearance":"system"}})", "fire", {}, "fire"},
      {"no theme: the timer's own theme", {}, {}, "aura", "aura"},
      {"nothing stored", {}, {}, {}, "light"},
      {"unreadable settings", "{oops", "wave", {}, "wave"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.note);
    Store s;
    if (row.settings) {
      ASSERT_TRUE(s.suite->setString("_widgetSettingsJson", *row.settings));
    }
    if (row.theme) {
      ASSERT_TRUE(s.suite->setString("_theme", *row.theme));
    }
    if (row.currentTheme) {
      ASSERT_TRUE(s.suite->setString("_currentTheme", *row.currentTheme));
    }
    EXPECT_EQ(loadTimerTheme(s.reader), row.expected);
  }
}

TEST(CounterWidget, ColoursByModeAndTheme) {
  EXPECT_EQ(timerModeColor("Short_break", "wave").css(), "#000000");
  EXPECT_EQ(breakRingColors("wave")[0].css(), "#093F06");
  EXPECT_EQ(breakRingColors("wave")[1].css(), "#00FE59");
  EXPECT_EQ(timerBackgroundColor("wave").css(), "#1E2439");
  // An empty mode counts as focus. The last check pins the break fallback, which equals the focus
  // colour.
  EXPECT_EQ(timerModeColor("", "light").css(), "#30EAFD");
  EXPECT_EQ(timerModeColor("long_break", "dark").css(), "#36FD54");
  EXPECT_EQ(timerModeColor("focus", "unknown").css(), "#30EAFD");
  EXPECT_EQ(breakModeColor("unknown").css(), "#30EAFD");
}

TEST(CounterWidget, ButtonRunsTheTimerIntent) {
  const auto view = counterWidgetView(counterPlaceholderEntry(kNow), WidgetFamily::small);
  const auto buttons = findAll(view, "button");
  ASSERT_EQ(buttons.size(), 1u);
  EXPECT_EQ(attribute(*buttons[0], "data-intent-url"), "PomodoroTimerWidgetView://timerClicked");
  EXPECT_EQ(attribute(*buttons[0], "data-app-group"), "group.com.plannora.app");
  std::optional<std::string> seenUrl;
  std::string seenGroup;
  // perform hands the URL and group to the callback and passes on its success; both are copied out
  // so they can be compared afterwards.
  EXPECT_TRUE(timerButtonIntent().perform([&](const auto& url, const auto& group) {
    seenUrl = url;
    seenGroup = group;
  }));
  EXPECT_EQ(seenUrl, "PomodoroTimerWidgetView://timerClicked");
  EXPECT_EQ(seenGroup, "group.com.plannora.app");
}

}  // namespace
}  // namespace counter_widget_test
}  // namespace plannora::widgets

namespace plannora::widgets {
namespace counter_widget_test {
namespace {

TEST(CounterWidget, EveryElementHasATag) {
  const auto html = renderHtml(counterWidgetView(counterPlaceholderEntry(kNow), WidgetFamily::large));
  // A tag with no name would be written as "< " before its attributes. The ring's role is set by
  // hand in counterWidgetView, so the next check looks for it by name.
  EXPECT_EQ(html.find("< "), std::string::npos) << html;
  EXPECT_EQ(findAll(counterWidgetView(counterPlaceholderEntry(kNow), WidgetFamily::large), "progress-ring").size(), 1u);
}

}  // namespace
}  // namespace counter_widget_test
}  // namespace plannora::widgets
