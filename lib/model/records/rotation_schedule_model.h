#pragma once
// Option lists of the timetable structure: slot day kind, rotation kind, rotation letters and
// weeks, small numbers, weekdays, occurrence kinds and date-range choices.
#include <string>
#include <string_view>
#include <vector>

#include "lib/model/enums/rotation_schedule_type_enum.h"
#include "lib/model/records/choice_chip_base_model.h"

namespace plannora {

using NewTimeDayTypeModel = ChoiceChipBaseModel<NewTimeDayTypeEnum>;
using RotationScheduleModel = ChoiceChipBaseModel<RotationScheduleTypeEnum>;
// A rotation day ("A", value "A") or week ("Week A", value "WEEKA").
using LetteredDayAlphabetsModel = ChoiceChipBaseModel<std::string>;
using DayOfWeekModel = ChoiceChipBaseModel<DayOfWeekEnum>;

// A label and a whole number; its option key is the number's decimal text.
struct NumberOfDaysModel {
  std::string label;
  int value = 0;
  std::string key() const { return std::to_string(value); }
  bool operator==(const NumberOfDaysModel&) const = default;
};

struct GeneralOccurrenceModel {
  std::string label;
  GeneralOccurrenceListEnum value = GeneralOccurrenceListEnum::none;
  bool selected = false;
  bool operator==(const GeneralOccurrenceModel&) const = default;
};

struct DatesSelectionModel {
  std::string label;
  DatesSelectionEnum value = DatesSelectionEnum::auto_;
  bool selected = false;
  bool operator==(const DatesSelectionModel&) const = default;

  static DatesSelectionModel initial() { return {"None", DatesSelectionEnum::auto_}; }
  static DatesSelectionModel academicYear() { return {"Academic year/term", DatesSelectionEnum::academicYear}; }
  static DatesSelectionModel manual() { return {"Manual", DatesSelectionEnum::manual}; }
};

// "Day of Week", "Rotation Day"; the unset option has an empty label and none.
const std::vector<NewTimeDayTypeModel>& newTimeDayTypeList();
inline NewTimeDayTypeModel noneDayType() { return {"", NewTimeDayTypeEnum::none}; }
// "Fixed", "Week Rotation", "Day Rotation".
const std::vector<RotationScheduleModel>& rotationScheduleList();
inline RotationScheduleModel noneRotationSchedule() { return {"", RotationScheduleTypeEnum::none}; }
// The rotation option whose wire string equals the text (the empty option otherwise).
RotationScheduleModel rotationScheduleFromWire(std::string_view text);

// Rotation days "A" .. "J".
const std::vector<LetteredDayAlphabetsModel>& rotationDayList();
// Rotation weeks labelled "Week A" .. "Week J", values "WEEKA" .. "WEEKJ".
const std::vector<LetteredDayAlphabetsModel>& rotationWeekList();
// Rotation weeks labelled "A" .. "J", values "WEEKA" .. "WEEKJ".
const std::vector<LetteredDayAlphabetsModel>& rotationWeekShortList();
inline LetteredDayAlphabetsModel emptyLetter() { return {"", ""}; }
// The option whose value equals the text, or the empty option.
LetteredDayAlphabetsModel rotationDayFromValue(std::string_view value);
LetteredDayAlphabetsModel rotationWeekFromValue(std::string_view value);

// "1" .. "5".
const std::vector<NumberOfDaysModel>& numberOfDaysList();
inline NumberOfDaysModel emptyNumberOfDays() { return {"", 0}; }
NumberOfDaysModel numberOfDaysFromValue(std::int64_t value);

// "Monday" .. "Sunday".
const std::vector<DayOfWeekModel>& firstDayOfWeekList();
// "Mon" .. "Sun".
const std::vector<DayOfWeekModel>& dayOfWeekList();
// "S", "M", "T", "W", "T", "F", "S" (Sunday first).
const std::vector<DayOfWeekModel>& dayOfWeekListV3();
inline DayOfWeekModel noneDayOfWeek() { return {"", DayOfWeekEnum::none}; }
// The "Mon" .. "Sun" option whose wire string equals the text, or the none option.
DayOfWeekModel dayOfWeekFromWire(std::string_view text);
// The Sunday-first list turned to start at the given day (unchanged when the day is first or
// not found).
std::vector<DayOfWeekModel> orderedDayOfWeekListV3(DayOfWeekEnum firstDay);

// "Once", "Repeating", "Rotational".
const std::vector<GeneralOccurrenceModel>& generalOccurrenceList();
inline GeneralOccurrenceModel onceOccurrence() { return {"Once", GeneralOccurrenceListEnum::once}; }
inline GeneralOccurrenceModel emptyOccurrence() { return {"", GeneralOccurrenceListEnum::none}; }

// Three fresh options "None", "Term", "Manual".
std::vector<DatesSelectionModel> datesSelectionModelListV3();

}  // namespace plannora
