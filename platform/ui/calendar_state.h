// The state behind a Calendar (calendar_view.h): the view, the display date and the visible
// dates, the time grid's scroll position, navigation and the appointment being dragged.
// Lifetime: that of the Calendar in the tree. Threading: UI loop only.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/core/timer.h"
#include "platform/ui/scroll_controller.h"

namespace plannora::ui {

struct CalendarMemo;

class CalendarState : public State<Calendar> {
 public:
  CalendarState();
  ~CalendarState() override;
  void initState() override;
  void didUpdateWidget(const Calendar& old) override;
  void dispose() override;
  Widget build(BuildContext& context) override;

  CalendarView view() const { return view_; }
  DateTime displayDate() const { return displayDate_; }
  std::optional<DateTime> selectedDate() const { return selectedDate_; }
  const std::vector<DateTime>& visibleDates() const { return visibleDates_; }
  // One period forward or back, as a swipe does.
  void forward() { move(1); }
  void backward() { move(-1); }
  // The time grid's scroll offset (day and week views).
  double timeGridOffset() const;
  bool dragging() const { return drag_.has_value(); }

  // What a drag is doing (read by the views to draw the dragged tile and the time indicator).
  struct Drag {
    CalendarAppointment original;
    Offset grabbed;  // where the finger picked the tile up (global)
    Offset finger;   // where it is now (global)
    DateTime start;  // where the appointment would start when dropped now
    int edge = 0;    // -1 / +1 while held at the leading / trailing edge
  };
  const std::optional<Drag>& drag() const { return drag_; }

  // Called by the views' tiles and cells.
  void startDrag(const CalendarAppointment& appointment, Offset globalPosition);
  void moveDrag(Offset globalPosition);
  void endDrag();
  void cancelDrag();  // the pointer went away: the appointment stays where it was
  void tapCell(DateTime date, std::vector<CalendarAppointment> appointments, CalendarElement element);
  void horizontalSwipe(double distance, double velocity);

 private:
  void attach();
  void syncFromController();
  void move(int periods);
  void setDisplay(DateTime date, bool scrollGrid);
  void refreshVisibleDates();
  void reportVisibleDates();
  // The appointments to draw: the data source's list as it is now, or the widget's own list.
  std::shared_ptr<const std::vector<CalendarAppointment>> appointments() const;
  // The day and the minutes since midnight under a point (the time grid), or the day alone.
  std::optional<std::pair<DateTime, double>> pointAt(Offset globalPosition) const;
  DateTime dropStart(const std::pair<DateTime, double>& at) const;
  void scrollGridTo(DateTime time);

  CalendarView view_ = CalendarView::day;
  DateTime displayDate_;
  std::optional<DateTime> selectedDate_;
  std::vector<DateTime> visibleDates_;
  std::vector<DateTime> reported_;
  bool reportScheduled_ = false;
  std::unique_ptr<ScrollController> grid_;
  double gridTop_ = 0;  // where the time grid starts below the calendar's top (day and week views)
  DateTime grabDay_;
  double grabMinutes_ = 0;
  std::optional<double> pendingGridOffset_;
  CalendarController* controller_ = nullptr;
  CalendarDataSource* source_ = nullptr;
  ListenerId controllerListener_ = 0;
  ListenerId sourceListener_ = 0;
  std::optional<Drag> drag_;
  Timer edgeTimer_;
  std::shared_ptr<const std::vector<CalendarAppointment>> own_;  // the widget's list, when there is no source
  std::unique_ptr<CalendarMemo> memo_;
  friend struct CalendarViews;
};

}  // namespace plannora::ui
