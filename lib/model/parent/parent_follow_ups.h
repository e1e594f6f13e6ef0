/*
 * Declares a tree of records in which each level owns the next by value, from the envelope down to
 * the subtasks, and each fromJson builds its own level and calls those below. Equality is
 * defaulted except on the task, whose narrower comparison carries upwards: groups, children and
 * whole answers can compare equal although their tasks differ in fields it leaves out.
 */
#pragma once
// ParentFollowUps: the backend's answer for the parent's follow-up list: a summary, the filter
// tabs with counts, and per child the groups of flagged tasks.
//
// Lifetime: plain values. Threading: any.
#include <optional>
#include <string>
#include <vector>

#include <boost/json.hpp>

#include "lib/model/parent/parent_entry_fields.h"

namespace plannora {

struct FollowUpsSummary {
  int activeAcrossStudents = 0;
  int dueTonight = 0;
  int dueTomorrow = 0;
  static FollowUpsSummary fromJson(const boost::json::value& json);
  bool operator==(const FollowUpsSummary&) const = default;
};

// The count is the payload's own number; nothing here derives it from the tasks.
struct FollowUpsApiFilter {
  std::string key;
  std::string label;
  int count = 0;
  static FollowUpsApiFilter fromJson(const boost::json::value& json);
  bool operator==(const FollowUpsApiFilter&) const = default;
};

struct FollowUpsApiSubject {
  std::string name;
  std::string color = "#4A90D9";
  static FollowUpsApiSubject fromJson(const boost::json::value& json);
  bool operator==(const FollowUpsApiSubject&) const = default;
};

using FollowUpsApiSubtask = ParentEntrySubtask;

// A flattened entry: several members come from the nested "meta_data" and "parent_metadata"
// objects, not from keys of the task itself.
struct FollowUpsApiTask {
  std::string id;
  std::string entityType;
  std::string title;
  // Empty when the payload has no subject object, which differs from a subject with an empty name.
  std::optional<FollowUpsApiSubject> subject;
  // The payload's text, kept unparsed.
  std::optional<std::string> dueAt;
  std::string dueLabel;
  std::string statusLabel;
  bool completed = false;
  // Holds the due_at text when start_time is missing, and is empty when both are.
  std::string startTime;
  std::string endTime;
  std::string roomTeacher;
  std::string todayTopic;
  std::string details;
  std::string eventType;
  std::vector<FollowUpsApiSubtask> subtasks;
  // ParentMetadata::copyTo assigns this and the next three members by name, so renaming one breaks
  // that template.
  bool followUp = false;
  std::string note;
  std::string parentName;
  std::string parentEmail;

  static FollowUpsApiTask fromJson(const boost::json::value& json);
  // Compares the first eight fields (id .. completed).
  bool operator==(const FollowUpsApiTask& o) const {
    // Two tasks that differ only in note, followUp or subtasks are equal here, so this comparison
    // does not detect a changed follow-up mark.
    return id == o.id && entityType == o.entityType && title == o.title && subject == o.subject &&
           dueAt == o.dueAt && dueLabel == o.dueLabel && statusLabel == o.statusLabel && completed == o.completed;
  }
};

struct FollowUpsApiGroup {
  std::string key;
  std::string label;
  // Taken from the payload and not checked against tasks.size().
  int count = 0;
  std::vector<FollowUpsApiTask> tasks;
  static FollowUpsApiGroup fromJson(const boost::json::value& json);
  bool operator==(const FollowUpsApiGroup&) const = default;
};

struct FollowUpsApiChild {
  std::string childId;
  std::string name;
  std::optional<std::string> picture;
  int activeCount = 0;
  std::vector<FollowUpsApiGroup> groups;
  static FollowUpsApiChild fromJson(const boost::json::value& json);
  bool operator==(const FollowUpsApiChild&) const = default;
};

struct ParentFollowUpsData {
  FollowUpsSummary summary;
  std::vector<FollowUpsApiFilter> filters;
  std::vector<FollowUpsApiChild> children;
  static ParentFollowUpsData fromJson(const boost::json::value& json);
  bool operator==(const ParentFollowUpsData&) const = default;
};

struct ParentFollowUps {
  // Stays false when the key is missing.
  bool success = false;
  ParentFollowUpsData data;
  static ParentFollowUps fromJson(const boost::json::value& json);
  bool operator==(const ParentFollowUps&) const = default;
};

}  // namespace plannora
