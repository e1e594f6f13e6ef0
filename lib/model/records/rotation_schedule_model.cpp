/*
 * Supplies the fixed choices used to describe a timetable and finds a choice from its stored text
 * or number. Most lists are built on first call and then shared by reference for the rest of the
 * program, so callers must copy one before changing it. Lookups search these lists and hand back
 * an empty option when nothing matches, so an unknown value does not raise an error here.
 */
#include "lib/model/records/rotation_schedule_model.h"

#include <algorithm>

namespace plannora {

const std::vector<NewTimeDayTypeModel>& newTimeDayTypeList() {
  static const std::vector<NewTimeDayTypeModel> list{{"Day of Week", NewTimeDayTypeEnum::dayOfWeek},
                                                     {"Rotation Day", NewTimeDayTypeEnum::rotational}};
  return list;
}

const std::vector<RotationScheduleModel>& rotationScheduleList() {
  static const std::vector<RotationScheduleModel> list{{"Fixed", RotationScheduleTypeEnum::fixed},
                                                       {"Week Rotation", RotationScheduleTypeEnum::weekly},
                                                       {"Day Rotation", RotationScheduleTypeEnum::lettered}};
  return list;
}

// Matches on the wire string of the enum value, not on the label, so "Week Rotation" as input is
// not how the weekly option is found.
RotationScheduleModel rotationScheduleFromWire(std::string_view text) {
  return findOption(rotationScheduleList(), [&](const auto& o) { return wireString(o.value) == text; },
                    noneRotationSchedule());
}

namespace {
// Shared builder for the three letter lists, which differ only in their prefixes. With "Week " and
// "WEEK", the letter C gives label "Week C" and value "WEEKC".
std::vector<LetteredDayAlphabetsModel> letters(std::string_view labelPrefix, std::string_view valuePrefix) {
  std::vector<LetteredDayAlphabetsModel> out;
  // The range sets the supported rotation length: ten letters for days and weeks alike. Widening
  // it extends all three lists and both lookups.
  for (char c = 'A'; c <= 'J'; ++c) {
    out.push_back({std::string(labelPrefix) + c, std::string(valuePrefix) + c});
  }
  return out;
}
}  // namespace

const std::vector<LetteredDayAlphabetsModel>& rotationDayList() {
  static const auto list = letters("", "");
  return list;
}

const std::vector<LetteredDayAlphabetsModel>& rotationWeekList() {
  static const auto list = letters("Week ", "WEEK");
  return list;
}

const std::vector<LetteredDayAlphabetsModel>& rotationWeekShortList() {
  static const auto list = letters("", "WEEK");
  return list;
}

// Expects the bare letter: "B" finds day B, while "WEEKB" gives the empty option.
LetteredDayAlphabetsModel rotationDayFromValue(std::string_view value) {
  return findOption(rotationDayList(), [&](const auto& o) { return o.value == value; }, emptyLetter());
}

// Searches the long-label list, so "WEEKB" comes back labelled "Week B". The short list holds the
// same values under other labels.
LetteredDayAlphabetsModel rotationWeekFromValue(std::string_view value) {
  return findOption(rotationWeekList(), [&](const auto& o) { return o.value == value; }, emptyLetter());
}

const std::vector<NumberOfDaysModel>& numberOfDaysList() {
  static const std::vector<NumberOfDaysModel> list{{"1", 1}, {"2", 2}, {"3", 3}, {"4", 4}, {"5", 5}};
  return list;
}

// The comparison is made in 64 bits, so a huge input cannot wrap round to a small number; 0 or 6
// gives the empty option.
NumberOfDaysModel numberOfDaysFromValue(std::int64_t value) {
  return findOption(numberOfDaysList(), [&](const auto& o) { return o.value == value; }, emptyNumberOfDays());
}

const std::vector<DayOfWeekModel>& firstDayOfWeekList() {
  static const std::vector<DayOfWeekModel> list{
      {"Monday", DayOfWeekEnum::mon}, {"Tuesday", DayOfWeekEnum::tue}, {"Wednesday", DayOfWeekEnum::wed},
      {"Thursday", DayOfWeekEnum::thu}, {"Friday", DayOfWeekEnum::fri}, {"Saturday", DayOfWeekEnum::sat},
      {"Sunday", DayOfWeekEnum::sun}};
  return list;
}

const std::vector<DayOfWeekModel>& dayOfWeekList() {
  static const std::vector<DayOfWeekModel> list{
      {"Mon", DayOfWeekEnum::mon}, {"Tue", DayOfWeekEnum::tue}, {"Wed", DayOfWeekEnum::wed},
      {"Thu", DayOfWeekEnum::thu}, {"Fri", DayOfWeekEnum::fri}, {"Sat", DayOfWeekEnum::sat},
      {"Sun", DayOfWeekEnum::sun}};
  return list;
}

// Labels repeat here ("S" and "T" each appear twice), so tell entries apart by value.
const std::vector<DayOfWeekModel>& dayOfWeekListV3() {
  static const std::vector<DayOfWeekModel> list{
      {"S", DayOfWeekEnum::sun}, {"M", DayOfWeekEnum::mon}, {"T", DayOfWeekEnum::tue},
      {"W", DayOfWeekEnum::wed}, {"T", DayOfWeekEnum::thu}, {"F", DayOfWeekEnum::fri},
      {"S", DayOfWeekEnum::sat}};
  return list;
}

DayOfWeekModel dayOfWeekFromWire(std::string_view text) {
  return findOption(dayOfWeekList(), [&](const auto& o) { return wireString(o.value) == text; },
                    noneDayOfWeek());
}

// Works on a copy because the shared list must keep its Sunday-first order.
std::vector<DayOfWeekModel> orderedDayOfWeekListV3(DayOfWeekEnum firstDay) {
  std::vector<DayOfWeekModel> list = dayOfWeekListV3();
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& o) { return o.value == firstDay; });
  // Sunday is already first and none is not in the list; both give the Sunday-first order.
  if (it == list.end() || it == list.begin()) return list;
  // For Wednesday, the fourth entry, the order becomes W, T, F, S, S, M, T.
  std::rotate(list.begin(), it, list.end());
  return list;
}

const std::vector<GeneralOccurrenceModel>& generalOccurrenceList() {
  static const std::vector<GeneralOccurrenceModel> list{{"Once", GeneralOccurrenceListEnum::once},
                                                        {"Repeating", GeneralOccurrenceListEnum::repeating},
                                                        {"Rotational", GeneralOccurrenceListEnum::rotational}};
  return list;
}

// The middle label is "Term", while DatesSelectionModel::academicYear() says "Academic year/term".
// Equality includes the label, so compare the value when matching the two.
std::vector<DatesSelectionModel> datesSelectionModelListV3() {
  return {{"None", DatesSelectionEnum::auto_},
          {"Term", DatesSelectionEnum::academicYear},
          {"Manual", DatesSelectionEnum::manual}};
}

}  // namespace plannora
