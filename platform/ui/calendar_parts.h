// Inside the calendar: the pieces each view draws with (not for use outside calendar_*.cpp).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/calendar_view.h"

namespace plannora::ui {

struct CalendarPalette {
  Color background, surface, border, text, muted, today, onToday, nonWorking, selected;
  bool operator==(const CalendarPalette&) const = default;
};

// The appointments one built piece of a view (a month cell, a day column) stands for, as
// indices into the list the calendar drew from. A piece kept from an earlier frame has its
// reference moved on to the newest list, so its taps and drags hand out the appointments as they
// are now (their sources included), not as they were when it was built.
struct DayRef {
  std::shared_ptr<const std::vector<CalendarAppointment>> all;
  std::vector<std::size_t> indices;
  const CalendarAppointment& at(std::size_t k) const { return (*all)[indices[k]]; }
  // The appointments from the k-th on.
  std::vector<CalendarAppointment> from(std::size_t k) const;
  // Whether `other` lists appointments that look the same (CalendarAppointment::sameAs), in order.
  bool sameAs(const std::vector<CalendarAppointment>& list, const std::vector<std::size_t>& indices) const;
};
using LiveDay = std::shared_ptr<DayRef>;

// What the views kept of their last frame: each piece with what it was built from. A piece whose
// inputs are all the same is handed back as the very same widget, so the tree below it is neither
// rebuilt nor laid out nor drawn again.
struct CalendarMemo {
  struct Piece {
    std::vector<std::int64_t> inputs;  // the numbers that shaped it (day, place, flags)
    LiveDay live;                       // its appointments (none for pieces without any)
    Widget widget;
  };
  // Settings every piece depends on; a change of any of them drops every piece.
  struct Look {
    CalendarView view = CalendarView::day;
    Size size;
    CalendarPalette palette;
    TimeSlotViewSettings timeSlots;
    MonthViewSettings month;
    double viewHeaderHeight = 0;
    bool allowDragAndDrop = false;
    bool operator==(const Look&) const = default;
  };
  std::optional<Look> look;
  std::vector<Piece> monthCells, monthHeaders, dayHeaders, dayColumns, ruler;
  // Day numbers (calendar::dayNumbers) of each appointment of `spansOf`, worked out again only
  // for appointments whose times changed.
  std::shared_ptr<const std::vector<CalendarAppointment>> spansOf;
  std::vector<std::pair<std::int64_t, std::int64_t>> spans;

  // Drops every piece when the look changed.
  void setLook(Look now);
  // The kept piece `slot` when it was built from the same inputs and appointments; its reference
  // moves on to `all`. Null otherwise.
  const Widget* reuse(std::vector<Piece>& pieces, std::size_t slot, const std::vector<std::int64_t>& inputs,
                      const std::shared_ptr<const std::vector<CalendarAppointment>>& all,
                      const std::vector<std::size_t>* indices);
  // Keeps a newly built piece.
  void keep(std::vector<Piece>& pieces, std::size_t slot, std::vector<std::int64_t> inputs, LiveDay live, Widget widget);
  // The appointments' day numbers, updated to `all`.
  const std::vector<std::pair<std::int64_t, std::int64_t>>& daySpans(
      const std::shared_ptr<const std::vector<CalendarAppointment>>& all);
};

// Builds the views of a CalendarState (a friend, so that the views can read its geometry).
struct CalendarViews {
  static CalendarPalette palette(BuildContext& context, const Calendar& w);
  using Appointments = std::shared_ptr<const std::vector<CalendarAppointment>>;
  static Widget month(BuildContext& context, CalendarState& s, const Appointments& all, const CalendarPalette& p,
                      Size size);
  static Widget timeGrid(BuildContext& context, CalendarState& s, const Appointments& all, const CalendarPalette& p,
                         Size size);
  static Widget schedule(BuildContext& context, CalendarState& s, const Appointments& all, const CalendarPalette& p,
                         Size size);
  // The tile of one appointment (or of a "+N" region): the builder's, or the default bar.
  static Widget tile(BuildContext& context, CalendarState& s, const CalendarAppointmentDetails& details,
                     const CalendarPalette& p);
  // Makes a tile tappable and (with drag and drop on) draggable by a long press: the tile of
  // day->at(k), which the callbacks read when they run.
  static Widget interactive(CalendarState& s, const LiveDay& day, std::size_t k, DateTime date, Widget tile);
  // The drag's moving tile and its time label.
  static Widget dragOverlay(BuildContext& context, CalendarState& s, const CalendarPalette& p, Size size);
};

namespace calendar {
std::string format(const std::string& pattern, const DateTime& value);
// "HH:mm" without a formatter.
std::string clock(const DateTime& value);
}

}  // namespace plannora::ui
