#pragma once
// RotationalScheduleBottomSheetCubit: the "New Time" sheet's state holder. The sheet adds a
// rotation slot to a class, or edits one: its day kind (a day rotation: weekdays or rotation
// letters), or its week (a week rotation), its days and its times. The day kind is locked to
// the kind of the slots already there, so one class never mixes the two.
//
//   cubit.setSelectedTimeAndGeneralSettings(slot, settings, lockedKind);  // once, on opening
//   ... the user picks ...
//   RotationalNewTimeSelectedModelWithType result = cubit.onSaved(formValidates);
//
// Lifecycle: registered by the class creation form's scope (the sheet makes its own when none
// is); clear() readies it for the next opening. Threading: UI loop only.
#include <optional>
#include <string>
#include <vector>

#include "lib/features/schedule/new_time/rotational_new_time_result.h"
#include "lib/model/records/global_settings_data.h"
#include "platform/core/cubit.h"

namespace plannora {

enum class NewTimeStateMode { newItem, update };

struct RotationalScheduleBottomSheetState {
  std::optional<DateTime> startDate;
  std::optional<DateTime> endTime;
  NewTimeDayTypeModel selectedDayType = noneDayType();
  std::vector<LetteredDayAlphabetsModel> selectedLetteredDays;
  std::optional<LetteredDayAlphabetsModel> selectedLetteredWeek;
  std::vector<DayOfWeekModel> selectedDays;
  GlobalSettingsData settingsData = GlobalSettingsData::empty;
  bool saved = false;
  NewTimeStateMode stateMode = NewTimeStateMode::newItem;
  std::optional<RotationalDate> prevItem;
  std::optional<NewTimeDayTypeModel> lockedDayType;
  bool operator==(const RotationalScheduleBottomSheetState&) const = default;
};

// The day kind of the first slot (matched against the day kinds; none matched gives the empty
// kind), or none when there is no slot.
std::optional<NewTimeDayTypeModel> lockedDayTypeOf(const std::vector<RotationalDate>& slots);

// The sheet's checks for `rotation`, in the sheet's order (empty: it validates).
std::vector<std::string> newTimeSheetMessages(const RotationalScheduleBottomSheetState& state,
                                              RotationScheduleTypeEnum rotation);

class RotationalScheduleBottomSheetCubit final : public Cubit<RotationalScheduleBottomSheetState> {
 public:
  RotationalScheduleBottomSheetCubit() : Cubit(RotationalScheduleBottomSheetState{}) {}

  void setSelectedTimeAndGeneralSettings(const std::optional<RotationalDate>& previous, const GlobalSettingsData& settings,
                                         const std::optional<NewTimeDayTypeModel>& locked);
  void setStartTimeAndEndTimeFromSettings();
  void onStartTimeChangeListener(const DateTime& time);
  void onEndTimeChangeListener(const DateTime& time);
  void onDayTypeChangeListener(const NewTimeDayTypeModel& kind);
  void onDaysChangedListener(const DayOfWeekModel& day);
  void onRotationDaysAddedListener(const LetteredDayAlphabetsModel& letter);
  void onRotationWeekChangeListener(const LetteredDayAlphabetsModel& week);
  // The slot built from the choices, or the empty result when the form does not validate.
  RotationalNewTimeSelectedModelWithType onSaved(bool formValidates);
  void clear();

  RotationScheduleTypeEnum rotation() const { return state().settingsData.rotationSchedule.value; }
};

}  // namespace plannora
