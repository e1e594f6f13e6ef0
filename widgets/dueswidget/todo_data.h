#pragma once
// The to-do list widget's documents ("_todoSnapshotJson", "_todoSnapshotNextDayJson"), its
// display settings ("_widgetSettingsJson" and "_theme") and its timeline of one or two entries:
// today's snapshot now and the next day's from local midnight of its day.
//
// Decoding a day is lenient about the day (every key optional; missing or null takes the
// default; unknown keys ignored) and strict about tasks (all six keys, the trailing style one
// of "time", "overdue", "done", "pill"); a key of the wrong kind anywhere fails the whole
// document, which is logged in one line and read as nothing.
//
// Lifetime: plain values and functions. Threading: any.
//
//   auto timeline = todoTimeline(store, now);
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <boost/json.hpp>

#include "platform/core/date_time.h"
#include "widgets/common/app_group_reader.h"
#include "widgets/common/widget_color.h"
#include "widgets/common/widget_timeline.h"

namespace plannora::widgets {

enum class TodoTrailingStyle { time, overdue, done, pill };

struct TodoItem {
  std::string id;
  std::string title;
  std::string subjectColorHex;
  bool completed = false;
  std::string trailingText;
  TodoTrailingStyle trailingStyle = TodoTrailingStyle::time;

  static TodoItem fromJson(const boost::json::value& json);  // throws DocumentError
  boost::json::object toJson() const;
  bool operator==(const TodoItem&) const = default;
};

struct TodoSnapshot {
  std::int64_t dueTodayCount = 0;
  std::int64_t overdueCount = 0;
  double progress = 0;
  std::vector<TodoItem> today;
  std::vector<TodoItem> tomorrow;
  std::int64_t laterThisWeekCount = 0;
  std::int64_t doneCount = 0;
  std::int64_t totalCount = 0;
  std::int64_t moreThisWeekCount = 0;
  std::vector<TodoItem> smallItems;
  std::string day;

  static TodoSnapshot fromJson(const boost::json::value& json);  // throws DocumentError
  boost::json::object toJson() const;
  bool operator==(const TodoSnapshot&) const = default;
};

struct WidgetDisplaySettings {
  std::string appearance = "system";
  bool showDueCount = true;
  bool completeFromWidget = true;
  std::string appTheme = "light";
  bool operator==(const WidgetDisplaySettings&) const = default;
};

struct TodoTimelineEntry {
  DateTime date;
  TodoSnapshot snapshot;
  WidgetDisplaySettings settings;
  bool operator==(const TodoTimelineEntry&) const = default;
};

// Nothing for unreadable text, after one line "Failed to decode TodoSnapshot: <reason>" on
// stderr.
std::optional<TodoSnapshot> decodeTodoSnapshot(std::string_view text);
std::optional<DateTime> parseSnapshotDay(std::string_view day);
TodoSnapshot loadTodaySnapshot(const AppGroupReader& store);
std::optional<std::pair<TodoSnapshot, DateTime>> loadNextDaySnapshot(const AppGroupReader& store);
WidgetDisplaySettings loadTodoDisplaySettings(const AppGroupReader& store);
std::string loadWidgetAppTheme(const AppGroupReader& store);
ColorScheme resolveTodoColorScheme(const WidgetDisplaySettings& settings);

std::vector<TodoTimelineEntry> makeTodoEntries(const AppGroupReader& store, const DateTime& now);
Timeline<TodoTimelineEntry> todoTimeline(const AppGroupReader& store, const DateTime& now);

}  // namespace plannora::widgets
