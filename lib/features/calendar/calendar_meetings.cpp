/*
 * Turns the calendar page's state into the appointments to draw. calendarMeetings filters the
 * entries by kind and subject and hands the remaining ones to meetingFor, which adds title, colour
 * and placement and stores the whole entry as the appointment's source; meetingEntry reads it back
 * from there. viewWindow and distinctSubjectsInScheduleOrder stand apart from that path and work
 * from their arguments, except that the schedule window also depends on the current time.
 */
#include "lib/features/calendar/calendar_meetings.h"

#include <set>

#include "lib/model/rules/date_time_extensions.h"
#include "lib/model/rules/utils.h"

namespace plannora {

namespace {

constexpr const char* kNoSubjectColor = "#78909C";

ui::Color hex(const std::string& text) { return ui::Color{Utils::hexToColor(text).value}; }

}  // namespace

// Activities and holidays ignore any subject colour they carry, so their kind stays recognisable;
// for the other kinds an empty colour falls back to the grey constant.
ui::Color meetingColor(const ScheduleItem& entry) {
  switch (entry.entityType) {
    case ScheduleItemType::extras: return hex("#8A6FE0");
    case ScheduleItemType::holiday: return hex("#3A4A63");
    default: return hex(entry.subject.color.empty() ? kNoSubjectColor : entry.subject.color);
  }
}

std::string meetingTitle(const ScheduleItem& entry) {
  switch (entry.entityType) {
    // A class a parent logged for a student with no subjects yet has only its name.
    case ScheduleItemType::subject: return entry.subject.name.empty() ? entry.metaData.module : entry.subject.name;
    case ScheduleItemType::exam: return entry.subject.name;
    case ScheduleItemType::task: return entry.subject.name.empty() ? entry.metaData.title : entry.subject.name;
    case ScheduleItemType::extras:
    case ScheduleItemType::holiday: return entry.metaData.name;
    case ScheduleItemType::ics: return entry.metaData.title;
    default: return "";
  }
}

ui::CalendarAppointment meetingFor(const ScheduleItem& entry) {
  // Read once, so an entry with two unreadable times gets the same moment for both and is drawn
  // with zero length at the current time.
  const DateTime now = DateTime::now();
  const DateTime start = tryParse(entry.startTime).value_or(now);
  const DateTime end = tryParse(entry.endTime).value_or(now);
  // The entry is stored as a ScheduleItem, and meetingEntry asks for exactly that type; storing a
  // pointer or another type here would make it return null.
  ui::CalendarAppointment a{.title = meetingTitle(entry), .start = start, .end = end, .color = meetingColor(entry),
                            .isAllDay = false, .source = entry};
  // Returns early with the all-day flag still false: a task without a time of day fills the grid
  // from 00:00 to 23:59 of its local start day, whatever its own end says.
  if (entry.entityType == ScheduleItemType::task && !entry.taskHasTime) {
    const DateTime day = start.toLocal();
    a.start = DateTime::local(day.year(), day.month(), day.day());
    a.end = DateTime::local(day.year(), day.month(), day.day(), 23, 59);
    return a;
  }
  const bool timed = entry.entityType == ScheduleItemType::subject || entry.entityType == ScheduleItemType::exam;
  // For classes and exams the missing time flag is ignored; the remaining kinds become all-day
  // when the flag is off.
  a.isAllDay = !timed && !entry.taskHasTime;
  return a;
}

std::vector<ui::CalendarAppointment> calendarMeetings(const CalendarPageInitial& state) {
  const std::set<ScheduleItemType> shown = shownKinds(state.dataFilters);
  std::vector<ui::CalendarAppointment> meetings;
  meetings.reserve(state.events.size() + state.iCalEvents.size());
  for (const auto& entry : state.events) {
    if (!shown.contains(entry.entityType)) continue;
    // Runs on the subject's name, so entries that keep their name in the meta data are asked about
    // with an empty one.
    if (!state.subjectShown(entry.subject.name)) continue;
    meetings.push_back(meetingFor(entry));
  }
  // iCal entries pass the kind filter as a group and skip the subject filter. They come after all
  // other entries.
  if (shown.contains(ScheduleItemType::ics))
    for (const auto& entry : state.iCalEvents) meetings.push_back(meetingFor(entry));
  return meetings;
}

// The pointer form of any_cast gives null instead of throwing when the source is empty or of
// another type. The result points into the appointment, so it must not outlive it.
const ScheduleItem* meetingEntry(const ui::CalendarAppointment& appointment) {
  return std::any_cast<ScheduleItem>(&appointment.source);
}

std::optional<std::pair<DateTime, DateTime>> viewWindow(ui::CalendarView view,
                                                        const std::vector<DateTime>& visibleDates) {
  if (visibleDates.empty()) return std::nullopt;
  // Only the two ends of the list are read, so the dates must be in ascending order.
  const DateTime first = visibleDates.front().toLocal(), last = visibleDates.back().toLocal();
  // Shifts by calendar fields and lets DateTime::local carry over: 26 January 2026 moved back a
  // month is 26 December 2025.
  const auto at = [](const DateTime& d, int days, int months, bool endOfDay) {
    return DateTime::local(d.year(), d.month() + months, d.day() + days, endOfDay ? 23 : 0, endOfDay ? 59 : 0,
                           endOfDay ? 59 : 0);
  };
  switch (view) {
    case ui::CalendarView::day: return std::pair{at(first, 0, 0, false), at(last, 0, 0, true)};
    case ui::CalendarView::week: return std::pair{at(first, -7, 0, false), at(last, 7, 0, true)};
    case ui::CalendarView::month: return std::pair{at(first, 0, -1, false), at(last, 0, 1, true)};
    // Centred on the current time, not on the visible dates, and keeps the time of day at both
    // ends.
    case ui::CalendarView::schedule: {
      const DateTime now = DateTime::now();
      return std::pair{now.addDays(-182), now.addDays(365)};
    }
  }
  return std::nullopt;
}

std::vector<CalendarSubject> distinctSubjectsInScheduleOrder(const std::vector<ScheduleItem>& entries) {
  std::vector<CalendarSubject> subjects;
  std::set<std::string> seen;
  for (const auto& e : entries) {
    const bool kind = e.entityType == ScheduleItemType::subject || e.entityType == ScheduleItemType::task ||
                      e.entityType == ScheduleItemType::exam;
    // The insert stands last so that only entries which pass the other tests mark a name as seen;
    // an activity cannot use up the name of a later class.
    if (!kind || e.subject.name.empty() || !seen.insert(e.subject.name).second) continue;
    // The first entry with a name decides its colour; later ones with another colour are dropped.
    subjects.push_back({e.subject.name, e.subject.color});
  }
  return subjects;
}

}  // namespace plannora
