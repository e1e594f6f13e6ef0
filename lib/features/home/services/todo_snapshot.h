#pragma once
// TodoSnapshot: the to-do widget's document for one day: overdue and today's tasks, tomorrow's
// tasks, the count of the rest of the week (the widget's week always ends on Sunday night), a
// done/total progress and the single next open task of today for the small size.
//
// toJson writes every key in the order of the fields ("progress" always as a double); no value
// is null.
//
// Lifetime: plain values. Threading: UI loop ("now" and the user's time pattern).
//
//   auto today = buildTodoSnapshot(items, settings);
//   auto tomorrow = buildTodoSnapshot(items, settings, widgetNextDayStart());
#include <optional>
#include <string>
#include <vector>

#include <boost/json.hpp>

#include "lib/features/home/services/widget_settings_model.h"
#include "lib/model/records/schedule_item.h"
#include "platform/core/date_time.h"

namespace plannora {

struct TodoItem {
  std::string id;
  std::string title;
  std::string subjectColorHex;
  bool completed = false;
  std::string trailingText;
  std::string trailingStyle;  // "time", "overdue", "done" or "pill"

  boost::json::object toJson() const;
  bool operator==(const TodoItem&) const = default;
};

struct TodoSnapshot {
  int dueTodayCount = 0;
  int overdueCount = 0;
  double progress = 0.0;
  std::vector<TodoItem> today;
  std::vector<TodoItem> tomorrow;
  int laterThisWeekCount = 0;
  int doneCount = 0;
  int totalCount = 0;
  int moreThisWeekCount = 0;
  std::vector<TodoItem> smallItems;
  std::string generatedAt;
  std::string day;

  boost::json::object toJson() const;
  bool operator==(const TodoSnapshot&) const = default;
};

// The snapshot as of `asOf` (now when absent).
TodoSnapshot buildTodoSnapshot(const std::vector<ScheduleItem>& items, const WidgetSettingsModel& settings,
                               std::optional<DateTime> asOf = std::nullopt);

}  // namespace plannora
