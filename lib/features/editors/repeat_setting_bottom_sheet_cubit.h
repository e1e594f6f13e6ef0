#pragma once
// RepeatSettingBottomSheetCubit: the choices of the repeat panel that sits inside the task and
// extra-activity forms while their occurrence is "Repeating".
//
// The panel keeps one set of (time, start date, end date) per repeat type, so switching from
// weekly to daily and back loses nothing; the host form copies the set of the chosen type into
// its own state on every change (repeatSelectionOf). Weekdays keep the order in which they were
// picked: the host sends them in that order.
//
//   auto panel = std::make_shared<RepeatSettingBottomSheetCubit>();
//   panel->onRepeatingChangeListener(repeatingTypeList()[1]);  // "Weekly"
//   panel->onWeekRepeatDaySelectListener(dayOfWeekFromWire("MON"));
//   RepeatSelection chosen = repeatSelectionOf(panel->state());
//
// Lifetime: created by the host form's view when it starts, closed when the view is disposed.
// Threading: UI loop only.
#include <optional>
#include <string>
#include <vector>

#include "lib/model/records/mode_type_model.h"
#include "lib/model/records/rotation_schedule_model.h"
#include "platform/core/cubit.h"
#include "platform/core/date_time.h"
#include "platform/ui/date_picker_dialog.h"

namespace plannora {

using ui::TimeOfDay;

struct RepeatSettingBottomSheetState {
  RepeatingTypeModel selectedRepeating = repeatingTypeList().front();
  std::optional<TimeOfDay> selectedDayTime;
  std::optional<DateTime> selectedDayStartDate;
  std::optional<DateTime> selectedDayEndDate;
  std::optional<TimeOfDay> selectedWeekTime;
  std::optional<DateTime> selectedWeekStartDate;
  std::optional<DateTime> selectedWeekEndDate;
  std::vector<DayOfWeekModel> selectedRepeatDay;
  std::optional<TimeOfDay> selectedMonthTime;
  std::optional<DateTime> selectedMonthStartDate;
  std::optional<DateTime> selectedMonthEndDate;
  int selectedMonthDay = DateTime::now().day();

  // The panel of an existing entry: the set of `type` holds the entry's time and repetition
  // dates, the other two sets are empty.
  static RepeatSettingBottomSheetState forEntry(RepeatingType type, std::optional<TimeOfDay> time,
                                                std::optional<DateTime> start, std::optional<DateTime> end,
                                                std::vector<DayOfWeekModel> days, int monthDay);

  // A field left out keeps its value; an optional field is cleared by giving nullopt inside.
  struct Changes {
    std::optional<RepeatingTypeModel> selectedRepeating;
    std::optional<std::optional<TimeOfDay>> selectedDayTime;
    std::optional<std::optional<DateTime>> selectedDayStartDate;
    std::optional<std::optional<DateTime>> selectedDayEndDate;
    std::optional<std::optional<TimeOfDay>> selectedWeekTime;
    std::optional<std::optional<DateTime>> selectedWeekStartDate;
    std::optional<std::optional<DateTime>> selectedWeekEndDate;
    std::optional<std::vector<DayOfWeekModel>> selectedRepeatDay;
    std::optional<std::optional<TimeOfDay>> selectedMonthTime;
    std::optional<std::optional<DateTime>> selectedMonthStartDate;
    std::optional<std::optional<DateTime>> selectedMonthEndDate;
    std::optional<int> selectedMonthDay;
  };
  RepeatSettingBottomSheetState copyWith(const Changes& c) const;
  bool operator==(const RepeatSettingBottomSheetState&) const = default;
};

// What a host form takes from a panel state: the set of the chosen type, the weekdays for a
// weekly repeat only (empty otherwise), and the month day whatever the type.
struct RepeatSelection {
  RepeatingTypeModel type;
  std::optional<TimeOfDay> time;
  std::optional<DateTime> start;
  std::optional<DateTime> end;
  std::vector<DayOfWeekModel> days;
  int monthDay = 1;
  bool operator==(const RepeatSelection&) const = default;
};
RepeatSelection repeatSelectionOf(const RepeatSettingBottomSheetState& state);

class RepeatSettingBottomSheetCubit final : public Cubit<RepeatSettingBottomSheetState> {
 public:
  explicit RepeatSettingBottomSheetCubit(std::optional<RepeatSettingBottomSheetState> start = std::nullopt)
      : Cubit(start.value_or(RepeatSettingBottomSheetState{})) {}

  void onRepeatingChangeListener(const RepeatingTypeModel& type);
  void onDayTimeChange(TimeOfDay time);
  void onDayStartDateChange(const DateTime& date);
  void onDayEndDateChange(const DateTime& date);
  void onWeekTimeChange(TimeOfDay time);
  void onWeekStartDateChange(const DateTime& date);
  void onWeekEndDateChange(const DateTime& date);
  // Removes the weekday when chosen, else appends it at the end.
  void onWeekRepeatDaySelectListener(const DayOfWeekModel& day);
  void onMonthTimeChange(TimeOfDay time);
  void onMonthStartDateChange(const DateTime& date);
  void onMonthEndDateChange(const DateTime& date);
  void onMonthDaySelect(int day);
};

// "st", "nd", "rd" or "th" for a day of the month (11, 12 and 13 take "th").
std::string ordinalSuffix(int day);
// "The 22nd of every month".
std::string monthDayHeaderText(int day);

inline constexpr const char* kPleaseSelectDate = "Please select date";
inline constexpr const char* kEndBeforeStart = "End date can't be before start date";
inline constexpr const char* kPleaseSelectDay = "Please select day";

// The panel's validators: the message to show, or "" when the value passes. Dates compare by
// calendar day, so an end date on the start date passes.
std::string validateRepeatStartDate(const std::optional<DateTime>& start);
std::string validateRepeatEndDate(const std::optional<DateTime>& start, const std::optional<DateTime>& end);
std::string validateRepeatDays(const std::vector<DayOfWeekModel>& days);

}  // namespace plannora
