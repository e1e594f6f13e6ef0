#pragma once
// ExtractedScheduleEntry: one class of a timetable as the backend read it from a photo; answered
// by "/v2/extract-schedule" and sent back, edited, to "/extract-schedule/build-my-week".
//
// Every key is optional when read ("entity_type" CLASS, "type" WEEKLY, texts empty, lists empty,
// objects empty, the times and the rotation and day kinds absent). Written in a fixed order:
// "entity_type", "type"; for non-rotational entries "start_time", "end_time" and "days" always
// (null when absent); for rotational ones "rotation_type" and "day_type" only when present;
// "rotational_data", "meta_data", "subject_id", and "subject" only when present.
//
// Lifetime: a plain value. Threading: any.
#include <optional>
#include <string>
#include <vector>

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include "lib/model/records/rotational_date.h"

namespace plannora {

struct ExtractedScheduleEntry {
  std::string entityType = "CLASS";
  std::string type = "WEEKLY";
  std::optional<std::string> startTime;
  std::optional<std::string> endTime;
  std::vector<std::string> days;
  std::optional<std::string> rotationType;
  std::optional<std::string> dayType;
  std::vector<RotationalDate> rotationalData;
  std::string subjectId;
  std::optional<boost::json::object> subject;
  boost::json::object metaData;

  static ExtractedScheduleEntry fromJson(const boost::json::value& json);
  boost::json::object toJson() const;

  struct Changes {
    std::optional<std::vector<std::string>> days;
    std::optional<std::optional<std::string>> startTime;
    std::optional<std::optional<std::string>> endTime;
    std::optional<std::vector<RotationalDate>> rotationalData;
    std::optional<boost::json::object> metaData;
  };
  ExtractedScheduleEntry copyWith(const Changes& changes) const;

  bool isRotational() const { return type == "ROTATIONAL" || type == "WEEKLY_ROTATION"; }
  bool isWeeklyV2() const { return type == "WEEKLY_V2"; }
  // The suggested subject's "name", "" when there is none.
  std::string subjectName() const;

  // Times as "h:mm a" in local time: the first slot's for rotational and WEEKLY_V2 entries,
  // otherwise start_time / end_time; "" when there is none or it does not read.
  std::string displayStartTime() const;
  std::string displayEndTime() const;
  // One line per slot: its days' short labels (unknown ones left out) joined by ", ", " · ",
  // then start " - " end (just the start without an end).
  std::vector<std::string> rotationalOccurrenceLines() const;
  // The slot lines joined by ", " for rotational and WEEKLY_V2 entries; otherwise the days'
  // short labels (an unknown code as it is), " · " and the times.
  std::string displaySchedule() const;

  bool operator==(const ExtractedScheduleEntry&) const = default;
};

}  // namespace plannora
