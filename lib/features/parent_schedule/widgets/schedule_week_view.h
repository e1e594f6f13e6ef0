#pragma once
// ScheduleWeekView: Monday to Sunday of the shown week as rows with a cell per selected student.
// A line says which day needs a look, a summary counts exams and events; each cell holds the
// student's exams, activities and holidays as chips (a "!" when two students are busy at once)
// and a pill with the day's tasks ticked off over all of them. Entries are tied to students by
// id.
//
// Lifetime: a widget description. Threading: UI loop only.
#include <functional>
#include <string>

#include "lib/features/parent_schedule/schedule_state.h"
#include "platform/ui/widget.h"

namespace plannora {

struct ScheduleWeekView {
  ui::Key key;
  ScheduleState state;
  std::function<void(const ScheduleEventData&)> onOpen;
  std::function<void(const std::string& date)> onOpenDay;
  std::function<void(const std::string& date, const std::string& studentId)> onOpenDayForStudent;
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
