#pragma once
// AcademicYearModel: the frame of a student's timetable: its dates, its terms and how its
// classes rotate (fixed weekly, rotating weeks A to J, or rotating lettered days A to J). A
// TermModel has the same shape and names the year it belongs to. The envelopes of the year
// endpoints sit beside them.
//
// Lifetime: plain values. Threading: any.
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <boost/json.hpp>

#include "lib/model/records/rotation_schedule_model.h"
#include "platform/core/date_time.h"

namespace plannora {

struct AcademicYearModel {
  std::string id;
  std::vector<AcademicYearModel> terms;
  std::string endDate;
  std::string startDate;
  std::string title;
  RotationScheduleModel rotationSchedule = noneRotationSchedule();
  NumberOfDaysModel noOfWeeks = emptyNumberOfDays();
  LetteredDayAlphabetsModel startWeek = emptyLetter();
  NumberOfDaysModel numberOfDays = emptyNumberOfDays();
  std::vector<DayOfWeekModel> days;
  LetteredDayAlphabetsModel startDay = emptyLetter();

  // Terms are read with this same reader (nesting is bounded; far deeper input fails).
  static AcademicYearModel fromJson(const boost::json::value& json);

  struct Changes {
    std::optional<std::string> id;
    std::optional<std::vector<AcademicYearModel>> terms;
  };
  AcademicYearModel copyWith(const Changes& changes) const;

  // The dates parsed and taken in local time, or none.
  std::optional<DateTime> parsedStartYear() const;
  std::optional<DateTime> parsedEndYear() const;
  // The years as decimal text, or none.
  std::optional<std::string> startYear() const;
  std::optional<std::string> endYear() const;
  // The title, else the two dates in the user's date pattern joined by " - ".
  std::string displayValue() const;

  static const AcademicYearModel empty;

  bool operator==(const AcademicYearModel&) const = default;
};

struct TermModel : AcademicYearModel {
  std::string academicYearId;

  // Copies every field of the term and takes the year's id.
  static TermModel fromAccYearModel(const AcademicYearModel& term, const AcademicYearModel& year);

  bool operator==(const TermModel&) const = default;
};

// An element of a mixed list of years and terms (the academic-year picker's input).
using AcademicYearOrTerm = std::variant<AcademicYearModel, TermModel>;

struct AcademicYearResponseModel {
  bool success = false;
  std::string message;
  AcademicYearModel data;
  static AcademicYearResponseModel fromJson(const boost::json::value& json);
  bool operator==(const AcademicYearResponseModel&) const = default;
};

struct AcademicYearListingResponseModel {
  bool success = false;
  std::string message;
  std::vector<AcademicYearModel> data;
  static AcademicYearListingResponseModel fromJson(const boost::json::value& json);
  bool operator==(const AcademicYearListingResponseModel&) const = default;
};

}  // namespace plannora
