#pragma once
// Meeting: one drawn calendar entry (title, start, end, colour, all-day flag and the entry it
// stands for), and the rules that turn the calendar page's state into the list of them: the
// kind filters, the subject choice, where each kind is drawn, the view window the calendar
// asks for when its visible period changes, and the subjects of the drawer and legend.
//
// Classes and exams always sit in the time grid: the server does not send a time-of-day flag
// for them, and drawing a timed class as an all-day bar would hide its hour.
//
// Lifetime: free functions over values. Threading: any.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "lib/features/calendar/calendar_page_state.h"
#include "platform/ui/calendar_view.h"

namespace plannora {

// The colour an entry is drawn in: activities and holidays their kind's colour, everything
// else its subject's colour ("#78909C" without one).
ui::Color meetingColor(const ScheduleItem& entry);
// Subject name for classes, exams and tasks (a task without a subject: its title), the name
// for activities and holidays, the title for iCal events.
std::string meetingTitle(const ScheduleItem& entry);

// The entry as drawn; its source is the ScheduleItem.
ui::CalendarAppointment meetingFor(const ScheduleItem& entry);
// The shown entries of the state, then its iCal events when their kind is shown.
std::vector<ui::CalendarAppointment> calendarMeetings(const CalendarPageInitial& state);
// The entry an appointment stands for, when it stands for one.
const ScheduleItem* meetingEntry(const ui::CalendarAppointment& appointment);

// The window the calendar asks for when it shows `visibleDates` in `view` (none when it shows
// no date).
std::optional<std::pair<DateTime, DateTime>> viewWindow(ui::CalendarView view,
                                                        const std::vector<DateTime>& visibleDates);

struct CalendarSubject {
  std::string name;
  std::string color;
  bool operator==(const CalendarSubject&) const = default;
};
// Subjects of the classes, tasks and exams in order of first appearance, one per name.
std::vector<CalendarSubject> distinctSubjectsInScheduleOrder(const std::vector<ScheduleItem>& entries);

}  // namespace plannora
