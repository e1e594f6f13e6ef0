#pragma once
// SubtaskItemModel: one subtask of a task, as a calendar entry carries it in "userSubTasks".
// Its due moment is its end time. Missing date-times read as the current moment; a present
// text that does not parse fails the read.
//
// Lifetime: a plain value. Threading: any (empty() and the reader read clock()).
#include <string>

#include <boost/json.hpp>

#include "lib/model/enums/schedule_item_type.h"
#include "platform/core/date_time.h"

namespace plannora {

struct SubtaskItemModel {
  std::string id;
  std::string scheduleId;
  std::string calendarId;
  std::string percentage;
  bool completed = false;
  DateTime notificationTime;
  SubTasksTypes type = SubTasksTypes::none;
  std::string title;
  DateTime startTime;
  DateTime endTime;
  std::string userId;
  std::string subjectId;

  static SubtaskItemModel fromJson(const boost::json::value& json);
  boost::json::object toJson() const;

  struct Changes {
    std::optional<bool> completed;
  };
  SubtaskItemModel copyWith(const Changes& changes) const;

  // Every text empty except percentage "0", type none, all three date-times now.
  static SubtaskItemModel empty();

  bool operator==(const SubtaskItemModel&) const = default;
};

}  // namespace plannora
