#pragma once
// The rotation set-up block of the year form, by rotation kind:
//   ScheduleTypeWidget  nothing for "Fixed" (or an unknown kind), WeekRotationWidget for
//                       "Week Rotation", DayRotationWidget for "Day Rotation"
//   WeekRotationWidget  "Number of weeks" (1 .. 5) and "Start Week" (A .. J)
//   DayRotationWidget   "Number of days" (1 .. 5), "Start Day" (A .. J) and "Days", the
//                       weekday chips Mon .. Sun (several may be picked)
// Each row shows the current choice selected and reports a tap to its callback. The letter
// rows always offer all ten letters, whatever number was chosen.
//
// Threading: UI loop only.
#include <functional>
#include <vector>

#include "lib/model/records/rotation_schedule_model.h"
#include "platform/ui/widget.h"

namespace plannora {

struct WeekRotationWidget {
  ui::Key key;
  NumberOfDaysModel numberOfWeeks;
  LetteredDayAlphabetsModel startWeek;
  std::function<void(const NumberOfDaysModel&)> onNumberOfWeekChanged;
  std::function<void(const LetteredDayAlphabetsModel&)> onStartWeekChanged;
  ui::Widget build(ui::BuildContext& context) const;
};

struct DayRotationWidget {
  ui::Key key;
  NumberOfDaysModel numberOfDays;
  LetteredDayAlphabetsModel startDay;
  std::vector<DayOfWeekModel> days;
  std::function<void(const NumberOfDaysModel&)> onNumberOfDaysChanged;
  std::function<void(const LetteredDayAlphabetsModel&)> onStartDayChanged;
  std::function<void(const DayOfWeekModel&)> onDaysSelected;
  ui::Widget build(ui::BuildContext& context) const;
};

struct ScheduleTypeWidget {
  ui::Key key;
  RotationScheduleModel scheduleType;
  WeekRotationWidget week;
  DayRotationWidget day;
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
