/*
 * Turns the picks of the sheet into a rotation slot. Opening seeds a fresh state, each pick
 * changes a copy of the current state and emits it, and onSaved builds the slot from what the
 * state then holds. The rotation kind is read from the settings inside the state, so they must be
 * seeded first and must survive clear(). Checking is separate: newTimeSheetMessages judges a
 * state, and onSaved takes the verdict as a flag.
 */
#include "lib/features/schedule/new_time/rotational_schedule_bottom_sheet_cubit.h"

#include <algorithm>

#include "lib/features/schedule/class_form/class_form_rules.h"

namespace plannora {

namespace {

// Year, month, day, hour and minute: a picked time never carries seconds into a slot.
std::optional<DateTime> toMinute(const std::optional<DateTime>& t) {
  // An unset time stays unset. A set one is converted to local time first, so 9:05:42 local
  // becomes 9:05 local.
  if (!t) return std::nullopt;
  const DateTime local = t->toLocal();
  return DateTime::local(local.year(), local.month(), local.day(), local.hour(), local.minute());
}

template <class T>
void toggle(std::vector<T>& list, const T& item) {
  // With {A, C} in the list, B gives {A, C, B} and A gives {C}. The order of picking is kept, and
  // onSaved carries it into the slot.
  auto it = std::find(list.begin(), list.end(), item);
  if (it == list.end()) list.push_back(item);
  else list.erase(it);
}

}  // namespace

std::optional<NewTimeDayTypeModel> lockedDayTypeOf(const std::vector<RotationalDate>& slots) {
  if (slots.empty()) return std::nullopt;
  return slots.front().dayType();
}

// The sheet's validators look these texts up word for word, so a message changed here must change
// there too. A weekly state with neither week nor days gets both messages; a lettered one without
// a day kind gets only the Day Type message, as it is not yet known which days to ask for.
std::vector<std::string> newTimeSheetMessages(const RotationalScheduleBottomSheetState& s, RotationScheduleTypeEnum rotation) {
  std::vector<std::string> out;
  if (rotation == RotationScheduleTypeEnum::weekly) {
    if (!s.selectedLetteredWeek || s.selectedLetteredWeek->value.empty()) out.emplace_back("Rotation Week is required");
    if (s.selectedDays.empty()) out.emplace_back("Days of Week are required");
  } else if (rotation == RotationScheduleTypeEnum::lettered) {
    if (s.selectedDayType.value == NewTimeDayTypeEnum::none) out.emplace_back("Day Type is required");
    else if (s.selectedDayType.value == NewTimeDayTypeEnum::rotational) {
      if (s.selectedLetteredDays.empty()) out.emplace_back("Rotation Days are required");
    } else if (s.selectedDays.empty()) {
      out.emplace_back("Days of Week are required");
    }
  }
  if (auto m = class_form_check::startTime(s.startDate)) out.push_back(*m);
  if (auto m = class_form_check::endTime(s.startDate, s.endTime)) out.push_back(*m);
  return out;
}

void RotationalScheduleBottomSheetCubit::setSelectedTimeAndGeneralSettings(const std::optional<RotationalDate>& previous,
                                                                           const GlobalSettingsData& settings,
                                                                           const std::optional<NewTimeDayTypeModel>& locked) {
  RotationalScheduleBottomSheetState next;
  next.settingsData = settings;
  next.lockedDayType = locked;
  if (previous) {
    next.stateMode = NewTimeStateMode::update;
    next.prevItem = previous;
    next.startDate = previous->startTime;
    next.endTime = previous->endTime;
    next.selectedDays = previous->weekDaysList();
    next.selectedLetteredDays = previous->letteredDays();
    const LetteredDayAlphabetsModel week = previous->letteredWeekType();
    if (!week.value.empty()) next.selectedLetteredWeek = week;
    next.selectedDayType = previous->dayType();
    // Returns before the default times below, which would overwrite the slot's own.
    emit(std::move(next));
    return;
  }
  next.selectedDayType = locked.value_or(noneDayType());
  // Emitted first because the next call reads the settings back out of state().
  emit(std::move(next));
  setStartTimeAndEndTimeFromSettings();
}

void RotationalScheduleBottomSheetCubit::setStartTimeAndEndTimeFromSettings() {
  RotationalScheduleBottomSheetState next = state();
  next.startDate = next.settingsData.defaultTime;
  next.endTime = plusClassLength(next.startDate, next.settingsData);
  emit(std::move(next));
}

void RotationalScheduleBottomSheetCubit::onStartTimeChangeListener(const DateTime& time) {
  RotationalScheduleBottomSheetState next = state();
  next.startDate = time;
  // Moving the start recomputes the end, so an end picked earlier is lost.
  next.endTime = plusClassLength(time, next.settingsData);
  emit(std::move(next));
}

void RotationalScheduleBottomSheetCubit::onEndTimeChangeListener(const DateTime& time) {
  RotationalScheduleBottomSheetState next = state();
  next.endTime = time;
  emit(std::move(next));
}

void RotationalScheduleBottomSheetCubit::onDayTypeChangeListener(const NewTimeDayTypeModel& kind) {
  RotationalScheduleBottomSheetState next = state();
  next.selectedDayType = kind;
  // Both lists go because onSaved takes weekdays whenever there are any: leftover weekdays would
  // win over the letters picked next.
  next.selectedDays.clear();
  next.selectedLetteredDays.clear();
  emit(std::move(next));
}

void RotationalScheduleBottomSheetCubit::onDaysChangedListener(const DayOfWeekModel& day) {
  RotationalScheduleBottomSheetState next = state();
  toggle(next.selectedDays, day);
  emit(std::move(next));
}

void RotationalScheduleBottomSheetCubit::onRotationDaysAddedListener(const LetteredDayAlphabetsModel& letter) {
  RotationalScheduleBottomSheetState next = state();
  toggle(next.selectedLetteredDays, letter);
  emit(std::move(next));
}

void RotationalScheduleBottomSheetCubit::onRotationWeekChangeListener(const LetteredDayAlphabetsModel& week) {
  RotationalScheduleBottomSheetState next = state();
  next.selectedLetteredWeek = week;
  emit(std::move(next));
}

RotationalNewTimeSelectedModelWithType RotationalScheduleBottomSheetCubit::onSaved(bool formValidates) {
  if (!formValidates) return {};
  const RotationalScheduleBottomSheetState& s = state();
  const std::string type = rotation() == RotationScheduleTypeEnum::lettered
                               ? std::string(wireString(s.selectedDayType.value))
                               : (s.selectedLetteredWeek ? s.selectedLetteredWeek->value : std::string());
  std::vector<std::string> days;
  if (!s.selectedDays.empty()) {
    for (const auto& d : s.selectedDays) days.emplace_back(wireString(d.value));
  } else {
    for (const auto& l : s.selectedLetteredDays) days.push_back(l.value);
  }
  RotationalDate slot{.type = type, .days = std::move(days), .startTime = toMinute(s.startDate), .endTime = toMinute(s.endTime)};
  // s refers to the cubit's own state, so the slot is finished and the copy taken before emit
  // replaces that state.
  RotationalScheduleBottomSheetState next = s;
  next.saved = true;
  emit(std::move(next));
  return {.slot = std::move(slot), .type = type};
}

void RotationalScheduleBottomSheetCubit::clear() {
  // Picks and times return to unset, not to the defaults from the settings, and the day kind falls
  // back to the locked one if there is one. The mode and prevItem stay, so a cleared edit is still
  // an edit.
  RotationalScheduleBottomSheetState next;
  next.settingsData = state().settingsData;
  next.stateMode = state().stateMode;
  next.lockedDayType = state().lockedDayType;
  next.prevItem = state().prevItem;
  next.selectedDayType = state().lockedDayType.value_or(noneDayType());
  emit(std::move(next));
}

}  // namespace plannora
