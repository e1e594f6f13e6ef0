#pragma once
// The today-at-a-glance widget's documents ("_glanceSnapshotJson", "_glanceSnapshotNextDayJson"),
// its display settings ("_widgetSettingsJson" and "_theme") and its timeline, whose entries move
// tasks into the overdue count at their deadlines so the widget stays right between two writes
// of the app.
//
// Reading: a required key that is missing or null, or any key of the wrong kind, makes the
// whole document unreadable; items may lack any key; columns need all of theirs. Unreadable
// today: the empty snapshot; unreadable next day (or its day): no next day. Nothing is logged.
//
// Lifetime: plain values and functions. Threading: any.
//
//   auto timeline = glanceTimeline(store, now);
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

struct GlanceItem {
  std::string id;
  std::string timeLabel;
  std::string subjectName;
  std::string subjectColorHex;
  bool isNow = false;
  std::string pillText;
  std::string subText;
  std::string subDangerText;

  static GlanceItem fromJson(const boost::json::value& json);  // throws DocumentError
  bool operator==(const GlanceItem&) const = default;
};

struct GlanceColumn {
  std::string id;
  std::string label;
  std::string value;
  std::string sub;
  bool subIsDanger = false;

  static GlanceColumn fromJson(const boost::json::value& json);  // throws DocumentError
  bool operator==(const GlanceColumn&) const = default;
};

struct GlanceSnapshot {
  std::vector<GlanceItem> items;
  std::int64_t moreCount = 0;
  std::int64_t overdueCount = 0;
  std::vector<GlanceColumn> columns;
  std::vector<GlanceItem> largeItems;
  std::optional<std::int64_t> largeMoreCount;
  std::string footerNote;
  std::optional<std::vector<std::string>> pendingDeadlines;
  std::optional<std::string> day;

  static GlanceSnapshot fromJson(const boost::json::value& json);  // throws DocumentError
  boost::json::object toJson() const;
  bool operator==(const GlanceSnapshot&) const = default;
};

struct GlanceDisplaySettings {
  std::string appearance = "system";
  std::string appTheme = "light";
  bool operator==(const GlanceDisplaySettings&) const = default;
};

struct GlanceTimelineEntry {
  DateTime date;
  GlanceSnapshot snapshot;
  GlanceDisplaySettings settings;
  bool operator==(const GlanceTimelineEntry&) const = default;
};

GlanceSnapshot decodeGlanceSnapshot(std::string_view text);  // throws DocumentError

GlanceSnapshot loadGlanceSnapshot(const AppGroupReader& store);
std::optional<std::pair<GlanceSnapshot, DateTime>> loadGlanceNextDay(const AppGroupReader& store);
// No settings document, not an object, an empty object or no "shared" object: "system" and
// "light" (the theme is not read). Otherwise shared.appearance ("system" when not a string)
// and the app theme.
GlanceDisplaySettings loadGlanceDisplaySettings(const AppGroupReader& store);
// "_theme", "light" when missing.
std::string loadAppTheme(const AppGroupReader& store);
ColorScheme resolveWidgetColorScheme(const GlanceDisplaySettings& settings);

// The readable pending deadlines, ascending.
std::vector<DateTime> pendingDeadlineDates(const GlanceSnapshot& snapshot);
// The snapshot as it reads at `at`: deadlines at or before `at` added to the overdue count,
// and every "due" column's line saying so, in the danger colour.
GlanceSnapshot relabelOverdue(const GlanceSnapshot& snapshot, const DateTime& at);
std::vector<GlanceTimelineEntry> glanceEntriesForDay(const GlanceSnapshot& snapshot, const DateTime& from,
                                                     const std::optional<DateTime>& until,
                                                     const GlanceDisplaySettings& settings);
std::vector<GlanceTimelineEntry> glanceEntries(const GlanceSnapshot& today,
                                               const std::optional<std::pair<GlanceSnapshot, DateTime>>& nextDay,
                                               const GlanceDisplaySettings& settings, const DateTime& now);

// Reads the store (today, settings, next day) and builds the entries; reload policy at-end.
Timeline<GlanceTimelineEntry> glanceTimeline(const AppGroupReader& store, const DateTime& now);
// The gallery's placeholder: the stored day as it is, dated now, without relabelling.
GlanceTimelineEntry glancePlaceholderEntry(const AppGroupReader& store, const DateTime& now);

}  // namespace plannora::widgets
