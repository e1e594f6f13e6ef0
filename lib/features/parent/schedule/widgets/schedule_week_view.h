#pragma once
// ScheduleWeekView: Monday to Sunday of the shown week as rows with a cell per selected student.
// A line says which day needs a look, a summary counts exams and events; each cell holds the
// student's exams, activities and holidays as chips (a "!" when two students are busy at once)
// and a pill with the day's tasks ticked off over all of them (a tap lists them); an empty cell
// adds something for that student and day. A caption explains the pills, a legend the marks;
// a fling across the days moves a week, whose rows slide in from that side. Entries are tied to
// students by id.
//
// Lifetime: a widget description. Threading: UI loop only.
#include <functional>
#include <string>

#include "lib/features/parent/schedule/schedule_state.h"
#include "platform/ui/widget.h"

namespace plannora {

struct ScheduleWeekView {
  ui::Key key;
  ScheduleState state;
  std::function<void(const ScheduleEventData&)> onOpen;
  std::function<void(const std::string& date)> onOpenDay;
  std::function<void(const std::string& date, const std::string& studentId)> onOpenDayForStudent;
  // A tap on an empty cell: add something for that student on that day.
  std::function<void(const std::string& studentId, const std::string& date)> onCreate;
  // A fling across the days: +1 the next week, -1 the previous one.
  std::function<void(int steps)> onSwipe;
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
