#pragma once
// ParentDashboard: the backend's answer for the parent's dashboard of all linked students:
// the children with their day, the timeline, and the "needs you" list (derived from the
// children's today items and alerts when the backend leaves it out).
//
// The readers are lenient on missing keys, but a value of the wrong JSON kind under any key
// that is read (kept or not) throws JsonTypeError.
//
// Lifetime: plain values. Threading: any (due labels read clock()).
#include <optional>
#include <string>
#include <vector>

#include <boost/json.hpp>

#include "lib/model/parent/parent_entry_fields.h"

namespace plannora {

struct DashboardChildStatus {
  std::string entityType;
  std::string label;
  static DashboardChildStatus fromJson(const boost::json::value& json);
  bool operator==(const DashboardChildStatus&) const = default;
};

struct DashboardTodayItem {
  bool isAggregate = false;
  std::optional<std::string> type;
  std::optional<std::string> id;
  std::optional<std::string> entityType;
  std::optional<std::string> time;
  static DashboardTodayItem fromJson(const boost::json::value& json);
  bool operator==(const DashboardTodayItem&) const = default;
};

struct DashboardSummary {
  int overdue = 0;
  int dueTonight = 0;
  int examsThisWeek = 0;
  int extrasThisWeek = 0;
  std::vector<std::string> upcomingItems;  // each element's text form
  static DashboardSummary fromJson(const boost::json::value& json);
  bool operator==(const DashboardSummary&) const = default;
};

struct DashboardChild {
  std::string childId;
  std::string name;
  DashboardChildStatus status;
  std::vector<DashboardTodayItem> todayItems;
  DashboardSummary summary;
  static DashboardChild fromJson(const boost::json::value& json);
  bool operator==(const DashboardChild&) const = default;
};

struct DashboardTimelineEvent {
  std::string id;
  std::string entityType;
  std::string time;
  std::string childId;
  static DashboardTimelineEvent fromJson(const boost::json::value& json);
  bool operator==(const DashboardTimelineEvent&) const = default;
};

// Readers of nested objects that no kept record holds; they check the kinds.
struct DashboardEventMeta {
  std::optional<std::string> title, name, module, location, subtitleOverride, room, teacher, description, details,
      eventType, score, scoreType;
  static DashboardEventMeta fromJson(const boost::json::value& json);
};

struct DashboardSubject {
  std::string name;
  std::string color;
  static DashboardSubject fromJson(const boost::json::value& json);
};

struct DashboardAlert {
  std::string id;
  std::string entityType;
  std::optional<std::string> dueAt;
  static DashboardAlert fromJson(const boost::json::value& json);
  bool operator==(const DashboardAlert&) const = default;
};

using NeedsYouSubtask = ParentEntrySubtask;

struct NeedsYouItem {
  std::string id;
  std::string entityType;
  std::string childId;
  std::string childName;
  std::string title;
  std::string actionLabel;
  std::string trailingLabel;
  std::string subjectName;
  bool completed = false;
  std::vector<NeedsYouSubtask> subtasks;
  std::string urgency = "info";
  std::optional<std::string> dueAt;
  std::optional<int> duration;
  std::optional<std::string> endTime;
  std::string roomTeacher;
  std::string todayTopic;
  std::string details;
  std::string eventType;
  std::string score;
  std::string scoreType;
  bool followUp = false;
  std::string note;
  std::string parentName;
  std::string parentEmail;

  // An element of "needs_you".
  static NeedsYouItem fromJson(const boost::json::value& json);
  // Built from one raw today item or alert of a child.
  static NeedsYouItem fromAlertJson(const boost::json::value& json, std::string childId, std::string childName);

  bool operator==(const NeedsYouItem&) const = default;
};

struct ParentDashboardData {
  std::vector<DashboardChild> children;
  std::vector<DashboardTimelineEvent> timeline;
  std::vector<NeedsYouItem> needsYou;
  static ParentDashboardData fromJson(const boost::json::value& json);
  bool operator==(const ParentDashboardData&) const = default;
};

struct ParentDashboard {
  ParentDashboardData data;
  static ParentDashboard fromJson(const boost::json::value& json);
  static const ParentDashboard empty;
  bool operator==(const ParentDashboard&) const = default;
};

namespace parent_rules {
// "room" and "teacher" of the metadata, trimmed, the non-empty ones joined by " · ".
std::string roomTeacher(const boost::json::object& meta);
// "Today: " and the metadata's trimmed "description"; empty without one.
std::string todayTopic(const boost::json::object& meta);
// "h:mm AM/PM" of the due text's own hour and minute, or "Tomorrow" when it falls on
// tomorrow's local date; empty when absent or unparsable.
std::string dueLabel(const std::optional<std::string>& raw);
}  // namespace parent_rules

}  // namespace plannora
