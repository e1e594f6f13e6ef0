#pragma once
// RotationalDate: one slot of a class timetable: a weekly time slot (type empty), a slot of a
// day rotation (type "DAY_OF_WEEK" or "ROTATION_DAY") or of one week of a week rotation (type
// "WEEKA" .. "WEEKJ"); days hold "MON" .. "SUN" or the letters "A" .. "J". Only the time of
// day of startTime and endTime counts.
//
// Lifetime: a plain value. Threading: any.
#include <optional>
#include <string>
#include <vector>

#include <boost/json.hpp>

#include "lib/model/records/rotation_schedule_model.h"
#include "platform/core/date_time.h"

namespace plannora {

struct RotationalDate {
  std::string type;
  std::vector<std::string> days;
  std::optional<DateTime> startTime;
  std::optional<DateTime> endTime;

  // Times are read leniently and taken in local time (absent when missing or unreadable).
  static RotationalDate fromJson(const boost::json::value& json);
  // "type" and "days" are left out when empty; "start_time" and "end_time" are always written
  // (null when absent).
  boost::json::object toJson() const;

  struct Changes {
    std::optional<std::vector<std::string>> days;
    std::optional<std::optional<DateTime>> startTime;
    std::optional<std::optional<DateTime>> endTime;
  };
  RotationalDate copyWith(const Changes& changes) const;

  // Each day matched against "Mon" .. "Sun" (the empty day option when none matches).
  std::vector<DayOfWeekModel> weekDaysList() const;
  // Each day matched against the rotation letters (the empty letter option when none matches).
  std::vector<LetteredDayAlphabetsModel> letteredDays() const;
  // type matched against "WEEKA" .. "WEEKJ", else the empty option.
  LetteredDayAlphabetsModel letteredWeekType() const;
  // type matched against the day-kind options, else the none option.
  NewTimeDayTypeModel dayType() const;

  bool operator==(const RotationalDate&) const = default;
};

}  // namespace plannora
