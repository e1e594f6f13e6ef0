#pragma once
// The request records of the year form and the term sheet.
//
//   CreateAcademicYearParams  create and update of a year: "start_date", "end_date",
//                             "rotation_schedule" (when set), "no_of_weeks", "number_of_days",
//                             "start_week" (when set), "days" (when any, in picking order),
//                             "start_day" (when set); the id travels in the path only
//   CreateTermParams          create and update of a term: {"start_date", "end_date", "name"}
//   DeleteTermParams          the year id and the term id; no body
//
// Dates go out as local midnight with milliseconds and no offset ("2025-09-01T00:00:00.000").
//
// Lifetime: plain values. Threading: any.
#include <string>
#include <vector>

#include <boost/json.hpp>

#include "platform/core/date_time.h"

namespace plannora {

// The calendar date of `value` (today when absent) at local midnight, as sent to the backend.
std::string midnightIso(const std::optional<DateTime>& value);

struct CreateAcademicYearParams {
  std::string id;  // empty on create; never written to JSON
  std::string startDate;
  std::string endDate;
  std::string rotationSchedule;
  int noOfWeeks = 1;
  int numberOfDays = 1;
  std::string startWeek;
  std::vector<std::string> days;
  std::string startDay;

  boost::json::object toJson() const;
  bool operator==(const CreateAcademicYearParams&) const = default;
};

struct CreateTermParams {
  std::string accId;
  std::string termId;  // empty on create
  std::string startDate;
  std::string endDate;
  std::string name;

  boost::json::object toJson() const;
  bool operator==(const CreateTermParams&) const = default;
};

struct DeleteTermParams {
  std::string accId;
  std::string termId;
  bool operator==(const DeleteTermParams&) const = default;
};

}  // namespace plannora
