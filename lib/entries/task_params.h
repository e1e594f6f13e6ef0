#pragma once
// The bodies that create and update a task.
//
// "type" is the repeat ("DAILY", "WEEKLY", "MONTHLY") when there is one, else the occurrence's
// wire string, so a one-off task sends "ONCE"; "month_day" belongs to a monthly repeat only.
//
// Lifetime: plain values. Threading: any.
#include <optional>
#include <string>
#include <vector>

#include <boost/json.hpp>

#include "lib/model/enums/rotation_schedule_type_enum.h"

namespace plannora {

struct TasksParams {
  std::string subjectId;
  std::string title;
  std::string description;
  std::string taskType;  // the task kind's wire string ("Assignment", ...), or empty
  GeneralOccurrenceListEnum occurrence = GeneralOccurrenceListEnum::once;
  std::string repeatType;  // "DAILY", "WEEKLY", "MONTHLY" or empty
  std::string dueDate;
  // A task with a time slot of its own (a study session the assistant proposed) also says when
  // it starts and ends; the editors leave both empty.
  std::string startTime;
  std::string endTime;
  std::string reoccuranceStart;
  std::string reoccuranceEnd;
  std::vector<std::string> days;
  bool taskHasTime = false;
  std::optional<int> monthDay;
  std::optional<std::string> childId;
  std::string entityType = "TASK";
  std::string parentName;
  std::string parentEmail;

  boost::json::object toJson() const;
  boost::json::object queryParams() const;
  bool operator==(const TasksParams&) const = default;
};

struct UpdateTasksParams {
  std::string id;
  std::string subjectId;
  std::string title;
  std::string description;
  std::string taskType;
  GeneralOccurrenceListEnum occurrence = GeneralOccurrenceListEnum::once;
  std::string dueDate;
  std::string startTime;
  std::string endTime;
  std::string reoccuranceStart;
  std::string reoccuranceEnd;
  std::string percentage;  // "0" .. "100"; empty from the editor
  std::optional<std::string> childId;
  std::vector<std::string> days;
  bool onlyThisEvent = false;
  std::optional<bool> pinned;
  bool taskHasTime = false;
  std::optional<int> monthDay;
  std::string repeatType;
  std::string entityType = "TASK";

  boost::json::object toJson() const;
  boost::json::object queryParams() const;
  bool operator==(const UpdateTasksParams&) const = default;
};

}  // namespace plannora
