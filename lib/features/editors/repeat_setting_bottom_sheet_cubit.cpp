/*
 * The state behind a repeat sheet holds a separate time, start and end for daily, weekly and
 * monthly repeats, so switching the type loses nothing entered under another. An entry's values go
 * into the slots of its own type through forEntry, the handlers emit copies with one field
 * replaced, and repeatSelectionOf reads back the slots of the selected type. The validators at the
 * end return an empty string when the input is acceptable and a message otherwise.
 */
#include "lib/features/editors/repeat_setting_bottom_sheet_cubit.h"

#include <algorithm>

namespace plannora {

// Only the slots of the given type receive the time and dates; those of the other two keep their
// defaults. The first option in the list is passed as the fallback in case none matches the type.
RepeatSettingBottomSheetState RepeatSettingBottomSheetState::forEntry(RepeatingType type, std::optional<TimeOfDay> time,
                                                                      std::optional<DateTime> start,
                                                                      std::optional<DateTime> end,
                                                                      std::vector<DayOfWeekModel> days, int monthDay) {
  RepeatSettingBottomSheetState s;
  s.selectedRepeating = findOption(repeatingTypeList(), [&](const RepeatingTypeModel& m) { return m.value == type; },
                                   repeatingTypeList().front());
  switch (type) {
    case RepeatingType::day:
      s.selectedDayTime = time, s.selectedDayStartDate = start, s.selectedDayEndDate = end;
      break;
    case RepeatingType::week:
      s.selectedWeekTime = time, s.selectedWeekStartDate = start, s.selectedWeekEndDate = end;
      break;
    case RepeatingType::month:
      s.selectedMonthTime = time, s.selectedMonthStartDate = start, s.selectedMonthEndDate = end;
      break;
  }
  // Weekdays and month day have one slot each, so they are stored whatever the type is.
  s.selectedRepeatDay = std::move(days);
  s.selectedMonthDay = monthDay;
  return s;
}

// A field left out of the changes keeps its value. A new state field has to be added here as well,
// or each copy would reset it to its default.
RepeatSettingBottomSheetState RepeatSettingBottomSheetState::copyWith(const Changes& c) const {
  return {.selectedRepeating = c.selectedRepeating.value_or(selectedRepeating),
          .selectedDayTime = c.selectedDayTime.value_or(selectedDayTime),
          .selectedDayStartDate = c.selectedDayStartDate.value_or(selectedDayStartDate),
          .selectedDayEndDate = c.selectedDayEndDate.value_or(selectedDayEndDate),
          .selectedWeekTime = c.selectedWeekTime.value_or(selectedWeekTime),
          .selectedWeekStartDate = c.selectedWeekStartDate.value_or(selectedWeekStartDate),
          .selectedWeekEndDate = c.selectedWeekEndDate.value_or(selectedWeekEndDate),
          .selectedRepeatDay = c.selectedRepeatDay.value_or(selectedRepeatDay),
          .selectedMonthTime = c.selectedMonthTime.value_or(selectedMonthTime),
          .selectedMonthStartDate = c.selectedMonthStartDate.value_or(selectedMonthStartDate),
          .selectedMonthEndDate = c.selectedMonthEndDate.value_or(selectedMonthEndDate),
          .selectedMonthDay = c.selectedMonthDay.value_or(selectedMonthDay)};
}

// This is the inverse of forEntry for the selected type. Weekdays are handed over only for a
// weekly repeat, while monthDay is filled in for the other types too, so a reader should check the
// type first.
RepeatSelection repeatSelectionOf(const RepeatSettingBottomSheetState& s) {
  RepeatSelection out{.type = s.selectedRepeating, .monthDay = s.selectedMonthDay};
  switch (s.selectedRepeating.value) {
    case RepeatingType::day:
      out.time = s.selectedDayTime, out.start = s.selectedDayStartDate, out.end = s.selectedDayEndDate;
      break;
    case RepeatingType::week:
      out.time = s.selectedWeekTime, out.start = s.selectedWeekStartDate, out.end = s.selectedWeekEndDate;
      out.days = s.selectedRepeatDay;
      break;
    case RepeatingType::month:
      out.time = s.selectedMonthTime, out.start = s.selectedMonthStartDate, out.end = s.selectedMonthEndDate;
      break;
  }
  return out;
}

// Only the type changes: a time picked for daily repeats is still there after going to weekly and
// back.
void RepeatSettingBottomSheetCubit::onRepeatingChangeListener(const RepeatingTypeModel& type) {
  emit(state().copyWith({.selectedRepeating = type}));
}
void RepeatSettingBottomSheetCubit::onDayTimeChange(TimeOfDay time) { emit(state().copyWith({.selectedDayTime = time})); }
void RepeatSettingBottomSheetCubit::onDayStartDateChange(const DateTime& date) {
  emit(state().copyWith({.selectedDayStartDate = date}));
}
void RepeatSettingBottomSheetCubit::onDayEndDateChange(const DateTime& date) {
  emit(state().copyWith({.selectedDayEndDate = date}));
}
void RepeatSettingBottomSheetCubit::onWeekTimeChange(TimeOfDay time) { emit(state().copyWith({.selectedWeekTime = time})); }
void RepeatSettingBottomSheetCubit::onWeekStartDateChange(const DateTime& date) {
  emit(state().copyWith({.selectedWeekStartDate = date}));
}
void RepeatSettingBottomSheetCubit::onWeekEndDateChange(const DateTime& date) {
  emit(state().copyWith({.selectedWeekEndDate = date}));
}
// Tapping a weekday toggles it. Days are matched by value alone, and a new one goes at the end, so
// the list follows the order of tapping: from Monday, Wednesday, a tap on Monday leaves Wednesday,
// and another gives Wednesday, Monday. The work is done on a copy because the state changes only
// through emit.
void RepeatSettingBottomSheetCubit::onWeekRepeatDaySelectListener(const DayOfWeekModel& day) {
  std::vector<DayOfWeekModel> days = state().selectedRepeatDay;
  auto found = std::find_if(days.begin(), days.end(), [&](const DayOfWeekModel& d) { return d.value == day.value; });
  if (found != days.end())
    days.erase(found);
  else
    days.push_back(day);
  emit(state().copyWith({.selectedRepeatDay = std::move(days)}));
}
void RepeatSettingBottomSheetCubit::onMonthTimeChange(TimeOfDay time) { emit(state().copyWith({.selectedMonthTime = time})); }
void RepeatSettingBottomSheetCubit::onMonthStartDateChange(const DateTime& date) {
  emit(state().copyWith({.selectedMonthStartDate = date}));
}
void RepeatSettingBottomSheetCubit::onMonthEndDateChange(const DateTime& date) {
  emit(state().copyWith({.selectedMonthEndDate = date}));
}
void RepeatSettingBottomSheetCubit::onMonthDaySelect(int day) { emit(state().copyWith({.selectedMonthDay = day})); }

std::string ordinalSuffix(int day) {
  // The teens are tested before the last digit, otherwise 11, 12 and 13 would become 11st, 12nd
  // and 13rd. For 21 the remainder by 100 is outside that range, so its last digit 1 gives 21st.
  if (day % 100 >= 11 && day % 100 <= 13) return "th";
  switch (day % 10) {
    case 1: return "st";
    case 2: return "nd";
    case 3: return "rd";
    default: return "th";
  }
}

// Day 22 gives "The 22nd of every month".
std::string monthDayHeaderText(int day) { return "The " + std::to_string(day) + ordinalSuffix(day) + " of every month"; }

std::string validateRepeatStartDate(const std::optional<DateTime>& start) { return start ? "" : kPleaseSelectDate; }

// A missing end is reported first. With no start there is nothing to compare, and that gap is left
// to validateRepeatStartDate. Only local calendar dates are compared, so a start on 14 April at
// 18:00 accepts an end on 14 April at 09:00 but rejects one on 13 April.
std::string validateRepeatEndDate(const std::optional<DateTime>& start, const std::optional<DateTime>& end) {
  if (!end) return kPleaseSelectDate;
  if (start && end->toLocal().dateOnly() < start->toLocal().dateOnly()) return kEndBeforeStart;
  return "";
}

// A weekly repeat needs at least one day, and the toggle above can empty the list again.
std::string validateRepeatDays(const std::vector<DayOfWeekModel>& days) { return days.empty() ? kPleaseSelectDay : ""; }

}  // namespace plannora
