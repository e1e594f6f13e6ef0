#pragma once
// The current-class widget's documents as the widget reads them: today's and the next day's
// class list ("_currentClassScheduleJson", "_currentClassScheduleNextDayJson") and the widget's
// display settings ("_currentClassSettingsJson"), and the entries its timeline produces.
//
// Reading is strict: a required key that is missing, null or of another kind makes the whole
// document unreadable, optional keys may be missing or null, unknown keys are ignored. The
// loaders never fail: an unreadable today is the empty day, unreadable settings are all
// defaults (never a field-by-field merge), an unreadable next day (or one without a readable
// "day") is no next day. Nothing is logged.
//
// Clock times: the today document's "timePattern" (when non-empty) is carried by the snapshot
// to every entry built from it. Nothing outlives a request, so a pattern never sticks to later
// documents that name none.
//
// Lifetime: plain values. Threading: any.
//
//   auto today = loadCurrentClassSnapshot(store);
//   auto settings = loadCurrentClassSettings(store);
//   auto nextDay = loadCurrentClassNextDay(store);
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <boost/json.hpp>

#include "platform/core/date_time.h"
#include "widgets/common/app_group_reader.h"

namespace plannora::widgets {

struct CurrentClassItem {
  std::string id;
  std::string subjectName;
  std::string subjectColorHex;
  std::string room;
  std::string teacher;
  bool isExam = false;
  std::string startTime;
  std::string endTime;
  std::optional<std::string> handInTitle;
  bool handInOverdue = false;

  static CurrentClassItem fromJson(const boost::json::value& json);  // throws DocumentError
  boost::json::object toJson() const;
  std::optional<DateTime> start() const;
  std::optional<DateTime> end() const;
  bool operator==(const CurrentClassItem&) const = default;
};

struct CurrentClassSnapshot {
  std::vector<CurrentClassItem> items;
  bool isHoliday = false;
  bool isWeekend = false;
  std::string generatedAt;
  std::optional<std::string> upcomingExamNote;
  std::optional<CurrentClassItem> nextDayFirst;
  std::optional<std::string> timePattern;
  std::optional<std::string> day;

  static CurrentClassSnapshot fromJson(const boost::json::value& json);  // throws DocumentError
  boost::json::object toJson() const;
  bool operator==(const CurrentClassSnapshot&) const = default;
};

struct CurrentClassSettings {
  bool showRoom = true;
  bool showTeacher = true;
  bool showUpNext = true;
  bool showHandInReminder = true;
  bool showRestOfToday = true;
  std::string headerLabel = "period_number";      // "time_range", "subject_only"
  std::string whenNoClass = "show_next_class";    // "keep_minimal", "show_next_day"
  std::string smallWidgetTapOpens = "today_schedule";  // "class_detail"
  std::string nowZoneTapOpens = "class_detail";

  static CurrentClassSettings fromJson(const boost::json::value& json);  // throws DocumentError
  boost::json::object toJson() const;
  bool operator==(const CurrentClassSettings&) const = default;
};

enum class CurrentClassPhase { inClass, between, free, before, none, holiday, weekend };
std::string_view phaseName(CurrentClassPhase phase);

struct CurrentClassEntry {
  DateTime date;
  CurrentClassPhase phase = CurrentClassPhase::none;
  std::optional<CurrentClassItem> current;
  std::optional<CurrentClassItem> next;
  std::vector<CurrentClassItem> restOfToday;
  CurrentClassSettings settings;
  std::optional<int> periodIndex;
  std::optional<std::string> upcomingExamNote;
  std::optional<CurrentClassItem> nextDayFirst;
  // The clock-time pattern of the day document that produced the entry.
  std::string timePattern;

  boost::json::object toJson() const;
  bool operator==(const CurrentClassEntry&) const = default;
};

// The day-document readers (throw DocumentError on unreadable text).
CurrentClassSnapshot decodeCurrentClassSnapshot(std::string_view text);
CurrentClassSettings decodeCurrentClassSettings(std::string_view text);

CurrentClassSnapshot loadCurrentClassSnapshot(const AppGroupReader& store);
std::optional<std::pair<CurrentClassSnapshot, DateTime>> loadCurrentClassNextDay(const AppGroupReader& store);
CurrentClassSettings loadCurrentClassSettings(const AppGroupReader& store);

// The pattern clock times of `snapshot` print with: its own when non-empty, else the default.
std::string timePatternOf(const CurrentClassSnapshot& snapshot);

}  // namespace plannora::widgets
