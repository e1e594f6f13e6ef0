// Inside the calendar: the pieces each view draws with (not for use outside calendar_*.cpp).
#pragma once

#include <string>
#include <vector>

#include "platform/ui/calendar_view.h"

namespace plannora::ui {

struct CalendarPalette {
  Color background, surface, border, text, muted, today, onToday, nonWorking, selected;
};

// Builds the views of a CalendarState (a friend, so that the views can read its geometry).
struct CalendarViews {
  static CalendarPalette palette(BuildContext& context, const Calendar& w);
  static Widget month(BuildContext& context, CalendarState& s, const std::vector<CalendarAppointment>& all,
                      const CalendarPalette& p, Size size);
  static Widget timeGrid(BuildContext& context, CalendarState& s, const std::vector<CalendarAppointment>& all,
                         const CalendarPalette& p, Size size);
  static Widget schedule(BuildContext& context, CalendarState& s, const std::vector<CalendarAppointment>& all,
                         const CalendarPalette& p, Size size);
  // The tile of one appointment (or of a "+N" region): the builder's, or the default bar.
  static Widget tile(BuildContext& context, CalendarState& s, const CalendarAppointmentDetails& details,
                     const CalendarPalette& p);
  // Makes a tile tappable and (with drag and drop on) draggable by a long press.
  static Widget interactive(CalendarState& s, const CalendarAppointment& a, DateTime day, Widget tile);
  // The drag's moving tile and its time label.
  static Widget dragOverlay(BuildContext& context, CalendarState& s, const CalendarPalette& p, Size size);
};

namespace calendar {
std::string format(const std::string& pattern, const DateTime& value);
// "HH:mm" without a formatter.
std::string clock(const DateTime& value);
}

}  // namespace plannora::ui
