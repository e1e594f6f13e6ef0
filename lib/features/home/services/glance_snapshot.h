#pragma once
// GlanceSnapshot: the today-glance widget's document for one day: up to 3 compact lines (the
// session on now and the next ones, or today's due tasks when no session is left), the three
// columns "now", "next" and "due", up to 5 lines for the large size (with room, hand-in and
// task progress), the next-exam note and the deadlines still pending.
//
// toJson writes every key in the order of the fields; no value is null.
//
// Lifetime: plain values. Threading: UI loop ("now" and the user's time pattern).
//
//   auto today = buildGlanceSnapshot(items, loadWidgetSettings(prefs.getWidgetSettings()));
//   auto tomorrow = buildGlanceSnapshot(items, settings, widgetNextDayStart());
#include <optional>
#include <string>
#include <vector>

#include <boost/json.hpp>

#include "lib/features/home/services/widget_settings_model.h"
#include "lib/model/records/schedule_item.h"
#include "platform/core/date_time.h"

namespace plannora {

struct GlanceItem {
  std::string id;
  std::string timeLabel;
  std::string subjectName;
  std::string subjectColorHex;
  bool isNow = false;
  std::string pillText;
  std::string subText;
  std::string subDangerText;

  boost::json::object toJson() const;
  bool operator==(const GlanceItem&) const = default;
};

struct GlanceColumn {
  std::string id;
  std::string label;
  std::string value;
  std::string sub;
  bool subIsDanger = false;

  boost::json::object toJson() const;
  bool operator==(const GlanceColumn&) const = default;
};

struct GlanceSnapshot {
  std::vector<GlanceItem> items;
  int moreCount = 0;
  int overdueCount = 0;
  std::vector<GlanceColumn> columns;
  std::vector<GlanceItem> largeItems;
  int largeMoreCount = 0;
  std::string footerNote;
  std::vector<std::string> pendingDeadlines;
  std::string generatedAt;
  std::string day;

  boost::json::object toJson() const;
  bool operator==(const GlanceSnapshot&) const = default;
};

// The snapshot as of `asOf` (now when absent).
GlanceSnapshot buildGlanceSnapshot(const std::vector<ScheduleItem>& items, const WidgetSettingsModel& settings,
                                   std::optional<DateTime> asOf = std::nullopt);

}  // namespace plannora
