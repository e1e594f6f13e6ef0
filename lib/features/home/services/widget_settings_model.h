#pragma once
// WidgetSettingsModel: the widget settings document as the day-snapshot builders read it (the
// shared part, the to-do list part and the today-glance part; only the fields the builders use).
// The settings screens own the whole document; this reader takes the same JSON and ignores the
// keys it does not know.
//
// Reading: a missing or null part or key takes its default; a value of the wrong JSON kind
// throws JsonTypeError. loadWidgetSettings never fails: nothing stored, an empty text, a text
// that is not a JSON object or a read that throws all give `initial`.
//
// Lifetime: plain values. Threading: any.
//
//   WidgetSettingsModel settings = loadWidgetSettings(preferences.getWidgetSettings());
//   if (settings.todayGlance.includeExams) ...
#include <optional>
#include <string>

#include <boost/json.hpp>

namespace plannora {

struct SharedWidgetSettingsModel {
  bool tintToSubjectColour = true;
  std::string timeFormat = "device_24h";  // "device_24h", "device_12h", "24h", "12h"
  bool operator==(const SharedWidgetSettingsModel&) const = default;
};

struct TodoListWidgetModel {
  std::string showTasks = "next_7_days";  // "due_today", "next_7_days", "all_upcoming"
  bool overdueOnly = false;
  bool includeOverdue = true;
  bool includeExamRevision = true;
  bool includeCompleted = true;
  std::string sortBy = "due_time";  // "due_time", "priority", "subject"
  bool operator==(const TodoListWidgetModel&) const = default;
};

struct TodayGlanceWidgetModel {
  bool includeClasses = true;
  bool includeActivities = true;
  bool includeTasksDueToday = true;
  bool includeExams = true;
  bool showRoom = true;
  bool showHandInsPerClass = true;
  bool hidePastEvents = true;
  std::string afterLastClass = "show_tomorrow";  // or "show_tonights_tasks"
  bool operator==(const TodayGlanceWidgetModel&) const = default;
};

struct WidgetSettingsModel {
  SharedWidgetSettingsModel shared;
  TodoListWidgetModel todoList;
  TodayGlanceWidgetModel todayGlance;

  static const WidgetSettingsModel initial;
  static WidgetSettingsModel fromJson(const boost::json::value& json);  // throws JsonTypeError
  bool operator==(const WidgetSettingsModel&) const = default;
};

// The stored settings text (absent when never saved) read as above.
WidgetSettingsModel loadWidgetSettings(const std::optional<std::string>& storedText);

}  // namespace plannora
