#pragma once
// ScheduleItem: the one record for every calendar entry the backend returns (classes, exams,
// tasks, holidays, extra activities, iCal events, the dashboard's quotation and partnership
// cards), told apart by entityType. It is read from the server only and has no writer.
//
// The reader is forgiving (missing or null keys take their defaults) and repairs a few shapes
// of server data: occurrences without usable times take their recurring parent's times, tasks
// that carry their dates in the repeat keys, and rotational entries whose times sit in their
// rotation slots. A value of the wrong JSON kind, or a "percentage" text that is not a decimal
// number, throws JsonTypeError for the whole read.
//
// Equality compares the 25 fields listed in operator==; overDue, pinned, the occurrence and
// rotation options, the lists, the repeat range, createdAt, updatedAt and taskHasTime do not
// take part.
//
// Lifetime: an immutable value; userSchedule is shared between copies. Threading: any
// (fromJson reads clock() for the overdue test).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/json.hpp>

#include "lib/model/records/pnr_schedule_meta_data.h"
#include "lib/model/records/rotational_date.h"
#include "lib/model/records/schedule_subject.h"
#include "lib/model/records/subtask_item_model.h"

namespace plannora {

struct ScheduleItem {
  std::string id;
  std::string scheduleId;
  std::string startTime;
  std::string endTime;
  std::string notificationTime;
  bool completed = false;
  double percentage = 0.0;  // 0.0 .. 1.0
  std::string userId;
  std::string subjectId;
  bool academic = false;
  bool overDue = false;
  bool pinned = false;
  ScheduleItemType entityType = ScheduleItemType::none;
  PNRScheduleMetaData metaData;
  ScheduleSubject subject;
  int dueTasks = 0;
  GeneralOccurrenceModel occurrenceModel = onceOccurrence();
  std::vector<DayOfWeekModel> days;
  std::string reoccuranceStart;
  std::string reoccuranceEnd;
  NewTimeDayTypeModel dayType = noneDayType();
  RotationScheduleModel rotationType = noneRotationSchedule();
  std::vector<RotationalDate> rotationalDates;
  std::vector<SubtaskItemModel> subtasks;
  std::string createdAt;
  std::string updatedAt;
  std::string academicYearId;
  std::string termId;
  // The parent definition of an occurrence, read with this same reader.
  std::shared_ptr<const ScheduleItem> userSchedule;
  bool taskHasTime = false;
  std::optional<std::int64_t> monthDay;
  std::optional<std::string> letteredDay;
  std::optional<std::string> letteredWeek;
  bool isReoccuring = false;
  std::optional<std::string> dueDate;
  std::optional<std::string> rrule;
  std::string type;  // the occurrence kind as sent, "WEEKLY_V2" included
  std::optional<ParentUserInfo> parentMetadata;

  static ScheduleItem fromJson(const boost::json::value& json);

  // A parameter that is not given keeps the current value (so userSchedule cannot be cleared).
  struct Changes {
    std::optional<std::string> academicYearId;
    std::optional<bool> completed;
    std::optional<std::vector<DayOfWeekModel>> days;
    std::optional<std::string> endTime;
    std::optional<ScheduleItemType> entityType;
    std::optional<std::string> id;
    std::optional<PNRScheduleMetaData> metaData;
    std::optional<bool> overDue;
    std::optional<double> percentage;
    std::optional<bool> pinned;
    std::optional<std::string> scheduleId;
    std::optional<std::string> startTime;
    std::optional<ScheduleSubject> subject;
    std::optional<std::string> subjectId;
    std::optional<std::vector<SubtaskItemModel>> subtasks;
    std::optional<std::string> termId;
    std::shared_ptr<const ScheduleItem> userSchedule;
  };
  ScheduleItem copyWith(const Changes& changes) const;

  // The placeholder for no entry.
  static const ScheduleItem empty;

  bool operator==(const ScheduleItem& other) const;
};

}  // namespace plannora
