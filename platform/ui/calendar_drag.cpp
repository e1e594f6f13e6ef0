// Drag and drop in the calendar: where the finger is in days and minutes, where the picked-up
// appointment would start, the edge wait that turns the page, and the drop.
#include <algorithm>
#include <cmath>

#include "platform/ui/binding.h"
#include "platform/ui/calendar_dates.h"
#include "platform/ui/calendar_view.h"

namespace plannora::ui {

// Gives the day under a global point and the minutes since midnight there. Minutes are -1 in the
// month view, which has no time of day. Points outside the grid go to the nearest cell; the
// schedule view and an empty page give nullopt.
std::optional<std::pair<DateTime, double>> CalendarState::pointAt(Offset p) const {
  Rect box = context().globalRect();
  const Calendar& w = widget();
  double x = p.dx - box.left, y = p.dy - box.top;
  if (visibleDates_.empty()) return std::nullopt;
  if (view_ == CalendarView::day || view_ == CalendarView::week) {
    const TimeSlotViewSettings& t = w.timeSlotViewSettings;
    double columns = static_cast<double>(visibleDates_.size());
    // At least 1, so a very narrow box cannot cause a division by zero.
    double colWidth = std::max(1.0, (box.width - t.timeRulerWidth) / columns);
    int col = std::clamp(static_cast<int>(std::floor((x - t.timeRulerWidth) / colWidth)), 0,
                         static_cast<int>(visibleDates_.size()) - 1);
    // The scroll offset is added because the finger is measured on the visible part. With slots of
    // 30 minutes 40 high, 100 below the grid's top and scrolled by 200 is 300 / 40 * 30 = 225
    // minutes, or 11:45 when the grid starts at 8:00.
    double minutes = (y - gridTop_ + timeGridOffset()) / t.timeIntervalHeight * t.timeIntervalMinutes;
    minutes = std::clamp(minutes, 0.0, (t.endHour - t.startHour) * 60.0) + t.startHour * 60.0;
    return std::pair{visibleDates_[col], minutes};
  }
  if (view_ == CalendarView::month) {
    double cellWidth = std::max(1.0, box.width / 7);
    double cellHeight = std::max(1.0, (box.height - w.viewHeaderHeight) / 6);
    int col = std::clamp(static_cast<int>(std::floor(x / cellWidth)), 0, 6);
    int row = std::clamp(static_cast<int>(std::floor((y - w.viewHeaderHeight) / cellHeight)), 0, 5);
    std::size_t index = static_cast<std::size_t>(row * 7 + col);
    if (index >= visibleDates_.size()) return std::nullopt;
    return std::pair{visibleDates_[index], -1.0};
  }
  return std::nullopt;
}

namespace {
int daysBetween(const DateTime& from, const DateTime& to) {
  auto hours = std::chrono::duration_cast<std::chrono::hours>(to.dateOnly().difference(from.dateOnly())).count();
  // Rounds because midnight to midnight is 23 or 25 hours when the clocks change; 23 / 24 must
  // still count as one day.
  return static_cast<int>(std::lround(hours / 24.0));
}
}  // namespace

// Moves the start by as much as the finger moved, so the appointment keeps its place under the
// finger. Grabbed at 10:10 and held at 11:30, a 9:00 start becomes 10:20, then 10:30 on a
// 30-minute grid. Needs an active drag.
DateTime CalendarState::dropStart(const std::pair<DateTime, double>& at) const {
  const CalendarAppointment& a = drag_->original;
  DateTime moved = a.start.addDays(daysBetween(grabDay_, at.first));
  // Without a time of day at either end, only the date changes.
  if (at.second < 0 || grabMinutes_ < 0 || a.isAllDay) return moved;
  double minutes = moved.hour() * 60.0 + moved.minute() + (at.second - grabMinutes_);
  minutes = std::max(0.0, minutes);
  int whole = static_cast<int>(std::lround(minutes));
  DateTime raw = DateTime::local(moved.year(), moved.month(), moved.day(), whole / 60, whole % 60);
  DateTime snapped = calendar::snapToInterval(raw, widget().timeSlotViewSettings.timeIntervalMinutes);
  // Never pushed past the grid's last slot of the day it lands on.
  DateTime lastSlot = DateTime::local(moved.year(), moved.month(), moved.day(), widget().timeSlotViewSettings.endHour)
                          .subtract(std::chrono::minutes(widget().timeSlotViewSettings.timeIntervalMinutes));
  // With endHour 20 and 30-minute slots, the latest start is 19:30.
  if (snapped.isAfter(lastSlot) || !calendar::sameDay(snapped, moved)) snapped = lastSlot;
  return snapped;
}

void CalendarState::startDrag(const CalendarAppointment& appointment, Offset globalPosition) {
  const Calendar& w = widget();
  if (!w.allowDragAndDrop || view_ == CalendarView::schedule) return;
  auto at = pointAt(globalPosition);
  if (!at) return;
  // dropStart measures every later move from this grab point.
  grabDay_ = at->first;
  grabMinutes_ = at->second;
  setState([&] {
    drag_ = Drag{.original = appointment, .grabbed = globalPosition, .finger = globalPosition, .start = appointment.start};
  });
  if (w.onDragStart) w.onDragStart(AppointmentDragStartDetails{.appointment = appointment});
}

// Updates the finger, the proposed start and the edge it touches, then starts or stops the wait
// that turns the page.
void CalendarState::moveDrag(Offset globalPosition) {
  if (!drag_) return;
  const Calendar& w = widget();
  Rect box = context().globalRect();
  int edge = 0;
  constexpr double kEdge = 24;
  if (globalPosition.dx < box.left + kEdge) edge = -1;
  if (globalPosition.dx > box.right() - kEdge) edge = 1;
  auto at = pointAt(globalPosition);
  setState([&] {
    drag_->finger = globalPosition;
    // Where the point matches no day, the last proposed start stays.
    if (at) drag_->start = dropStart(*at);
    drag_->edge = edge;
  });
  // Leaving the edge cancels the wait. A running timer is left alone, so small movements within
  // the edge do not restart it.
  if (edge == 0) {
    edgeTimer_.cancel();
  } else if (w.dragAndDropSettings.allowNavigation && !edgeTimer_.isActive()) {
    // The timer may outlive this state, so it holds a weak handle and checks again that a drag is
    // still at an edge.
    auto self = weakHandle(this);
    edgeTimer_ = Timer::once(
        w.dragAndDropSettings.autoNavigateDelay,
        [self] {
          auto s = self.lock();
          if (!s || !s->mounted() || !s->drag_ || s->drag_->edge == 0) return;
          s->move(s->drag_->edge);
          // The finger may be still, so the step is run again to work out the start after the page
          // turn.
          s->moveDrag(s->drag_->finger);
        },
        WidgetsBinding::instance().clock());
  }
  if (w.onDragUpdate) {
    w.onDragUpdate(AppointmentDragUpdateDetails{.appointment = drag_->original,
                                                .draggingTime = drag_->start,
                                                .globalPosition = globalPosition});
  }
}

void CalendarState::endDrag() {
  if (!drag_) return;
  edgeTimer_.cancel();
  auto at = pointAt(drag_->finger);
  // Copied before the reset below, which clears the drag that dropStart also reads.
  Drag done = *drag_;
  if (at) done.start = dropStart(*at);
  setState([&] { drag_.reset(); });
  CalendarAppointment moved = done.original;
  // The length is kept, so the end moves along with the start.
  Duration length = done.original.end.difference(done.original.start);
  moved.start = done.start;
  moved.end = done.start.add(length);
  // The source is updated before onDragEnd is called.
  if (source_) source_->replace(done.original, moved);
  if (widget().onDragEnd) {
    widget().onDragEnd(AppointmentDragEndDetails{
        .appointment = moved, .original = done.original, .droppedStart = moved.start, .droppedEnd = moved.end});
  }
}

// Drops the drag without changing the source or calling onDragEnd.
void CalendarState::cancelDrag() {
  if (!drag_) return;
  edgeTimer_.cancel();
  setState([&] { drag_.reset(); });
}

}  // namespace plannora::ui
