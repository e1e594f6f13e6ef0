#pragma once
// ScheduleMonthView: the shown month as a Monday-first grid of whole weeks, with a detail
// panel for the selected date under it. A day of the month shows a dot per selected student
// with something that day (in the student's colour, at most three) and a mark when the day
// needs a look; tapping a day selects it. The panel lists, per selected student, the day's
// exams, activities and holidays as badges and the number of tasks due, with links that open
// the whole day. Entries are tied to students by id; a holiday lies on each of its days.
//
// Lifetime: a widget description. Threading: UI loop only.
#include <functional>
#include <string>

#include "lib/features/parent/schedule/schedule_state.h"
#include "platform/ui/widget.h"

namespace plannora {

struct ScheduleMonthView {
  ui::Key key;
  ScheduleState state;
  std::function<void(const ScheduleEventData&)> onOpen;
  std::function<void(const std::string& date)> onOpenDay;
  std::function<void(const std::string& date, const std::string& studentId)> onOpenDayForStudent;
  std::function<void(const std::string& date)> onSelectDate;
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
