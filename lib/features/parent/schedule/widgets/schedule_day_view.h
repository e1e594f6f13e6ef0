#pragma once
// ScheduleDayView: one day of the selected students side by side. A column per student on a
// shared 24-hour axis: the school day as a band, exams, activities and holidays as blocks (in
// lanes where a student's entries overlap), classes too while the Lessons switch is on, the
// student's tasks as chips above the column, a line at the current time, a summary bar and a
// banner when two students are busy at once.
//
// The Lessons switch, the expanded task headers and the scroll position live in the view and
// are lost when it is built again from scratch.
//
// Lifetime: a widget description; its state lives while the day view is shown.
// Threading: UI loop only.
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "lib/features/parent/schedule/schedule_state.h"
#include "lib/features/parent/schedule/widgets/schedule_tour.h"
#include "platform/ui/scroll_controller.h"
#include "platform/ui/state.h"

namespace plannora {

class ScheduleDayViewState;

struct ScheduleDayView {
  ui::Key key;
  ScheduleState state;
  // A tap on a block or a task chip.
  std::function<void(const ScheduleEventData&)> onOpen;
  // Where the schedule's tour points: the first school band, the first task chips and the first
  // exam, activity or holiday block (none: no anchors).
  std::shared_ptr<ScheduleTourKeys> tourKeys;
  using State = ScheduleDayViewState;
};

class ScheduleDayViewState : public ui::State<ScheduleDayView> {
 public:
  ui::Widget build(ui::BuildContext& context) override;

 private:
  ui::Widget studentHeader(ui::BuildContext& context, const WeekStudent& student,
                           const std::vector<ScheduleEventData>& events);
  ui::Widget studentGrid(ui::BuildContext& context, const WeekStudent& student, const std::vector<ScheduleEventData>& grid,
                         const std::set<std::string>& overlaps, double hour);
  void scrollToStart(const std::vector<ScheduleEventData>& events, double hour);
  void jumpTo(const ScheduleEventData& target, const std::vector<ScheduleEventData>& grid, double hour);

  // The students whose band and task chips, and the block, that carry the tour's anchors.
  std::string tourBandStudent_, tourTasksStudent_, tourBlock_;
  bool lessonsOn_ = false;
  std::set<std::string> expanded_;
  ui::ScrollController scroll_;
  std::string scrolledFor_;
};

}  // namespace plannora
