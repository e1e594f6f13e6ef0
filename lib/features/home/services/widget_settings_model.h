#pragma once
// WidgetSettingsModel: the one document that configures every home-screen widget and the class
// Live Activity: a part shared by all widgets, and one part each for the current-class widget,
// the to-do list widget and the today-at-a-glance widget. The settings screens edit it; the
// day-snapshot builders, the Live Activity and the background refresh only read it.
//
// Reading: a missing or null part reads as an empty object (all its defaults); within a part a
// missing or null key takes its default; a value of the wrong JSON kind throws JsonTypeError.
// Choice strings are kept as read. "headerLabel" is migrated while reading: null or empty
// reads "period_number", "start_end_time" reads "time_range".
// Writing: the four parts in order, every key of each part in the order of its fields.
// loadWidgetSettings never fails: nothing stored, an empty text, a text that is not a JSON
// object or a read that throws all give `initial`.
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
  std::string appearance = "system";  // "system", "light", "dark"
  bool tintToSubjectColour = true;
  bool liveActivityDuringClass = false;
  std::string timeFormat = "device_24h";  // "device_24h", "device_12h", "24h", "12h"
  bool hideDetailsOnLockScreen = false;

  static SharedWidgetSettingsModel fromJson(const boost::json::value& json);
  boost::json::object toJson() const;
  bool operator==(const SharedWidgetSettingsModel&) const = default;
};

struct CurrentClassWidgetModel {
  std::string size = "medium";  // "small", "medium", "large"
  bool showRoom = true;
  bool showTeacher = true;
  bool showUpNext = true;
  bool showHandInReminder = true;
  bool showRestOfToday = true;
  std::string headerLabel = "period_number";  // "period_number", "time_range", "subject_only"
  std::string whenNoClass = "show_next_class";  // "show_next_class", "show_next_day", "keep_minimal"
  std::string smallWidgetTapOpens = "today_schedule";  // "today_schedule", "class_detail"
  std::string nowZoneTapOpens = "class_detail";

  static CurrentClassWidgetModel fromJson(const boost::json::value& json);
  boost::json::object toJson() const;
  bool operator==(const CurrentClassWidgetModel&) const = default;
};

struct TodoListWidgetModel {
  std::string size = "medium";
  std::string showTasks = "next_7_days";  // "due_today", "next_7_days", "all_upcoming"
  bool overdueOnly = false;
  bool includeOverdue = true;
  bool includeExamRevision = true;
  bool includeCompleted = true;
  std::string sortBy = "due_time";  // "due_time", "priority", "subject"
  bool completeFromWidget = true;
  bool showDueCount = true;

  static TodoListWidgetModel fromJson(const boost::json::value& json);
  boost::json::object toJson() const;
  bool operator==(const TodoListWidgetModel&) const = default;
};

struct TodayGlanceWidgetModel {
  std::string size = "medium";
  bool includeClasses = true;
  bool includeActivities = true;
  bool includeTasksDueToday = true;
  bool includeExams = true;
  std::string mediumLayout = "now_next_due";  // or "mini_agenda"
  bool showRoom = true;
  bool showHandInsPerClass = true;
  bool hidePastEvents = true;
  std::string afterLastClass = "show_tomorrow";  // or "show_tonights_tasks"
  bool showDoneForToday = false;

  static TodayGlanceWidgetModel fromJson(const boost::json::value& json);
  boost::json::object toJson() const;
  bool operator==(const TodayGlanceWidgetModel&) const = default;
};

struct WidgetSettingsModel {
  SharedWidgetSettingsModel shared;
  CurrentClassWidgetModel currentClass;
  TodoListWidgetModel todoList;
  TodayGlanceWidgetModel todayGlance;

  static const WidgetSettingsModel initial;
  static WidgetSettingsModel fromJson(const boost::json::value& json);  // throws JsonTypeError
  boost::json::object toJson() const;
  bool operator==(const WidgetSettingsModel&) const = default;
};

// The stored settings text (absent when never saved) read as above.
WidgetSettingsModel loadWidgetSettings(const std::optional<std::string>& storedText);

}  // namespace plannora
