/*
 * Derives new calendar states from old ones, compares them, and answers what the filters and the
 * left-out days mean for an entry or a day. A field added to the state needs a line in both
 * copyWith() and operator==, or changes to it are lost or go unnoticed.
 */
#include "lib/features/calendar/calendar_page_state.h"

#include <algorithm>

#include "platform/core/date_format.h"

namespace plannora {

// Tests whether a change is present, not its value, so false, 0 or an empty string can be set: an
// empty tooManyEntriesNotice clears the notice.
CalendarPageInitial CalendarPageInitial::copyWith(const Changes& c) const {
  CalendarPageInitial s = *this;
  if (c.selectedDate) s.selectedDate = *c.selectedDate;
  if (c.calendarPageEnum) s.calendarPageEnum = *c.calendarPageEnum;
  if (c.events) s.events = *c.events;
  if (c.iCalEvents) s.iCalEvents = *c.iCalEvents;
  if (c.settingsData) s.settingsData = *c.settingsData;
  if (c.dataFilters) s.dataFilters = *c.dataFilters;
  if (c.childId) s.childId = *c.childId;
  if (c.selectedSubjectNames) s.selectedSubjectNames = *c.selectedSubjectNames;
  if (c.noSubjectsSelected) s.noSubjectsSelected = *c.noSubjectsSelected;
  if (c.connectedCalendarCount) s.connectedCalendarCount = *c.connectedCalendarCount;
  if (c.showConnectedCalendarRow) s.showConnectedCalendarRow = *c.showConnectedCalendarRow;
  if (c.connectedCalendarProviderTitle) s.connectedCalendarProviderTitle = *c.connectedCalendarProviderTitle;
  if (c.tooManyEntriesNotice) s.tooManyEntriesNotice = *c.tooManyEntriesNotice;
  if (c.daysLeftOut) s.daysLeftOut = *c.daysLeftOut;
  return s;
}

// The last day is joined with "and", earlier ones with commas: three days read "Mon, Jan 1, Tue,
// Jan 2 and Wed, Jan 3". The list should not be empty, as the sentence would then name no day.
std::string tooManyEntriesOnDaysNotice(const std::vector<DateTime>& days) {
  std::string named;
  for (std::size_t i = 0; i < days.size(); ++i) {
    if (i > 0) named += i + 1 == days.size() ? " and " : ", ";
    named += DateFormat("EEE, MMM d").format(days[i]);
  }
  return "More than 2,000 entries fall on " + named + ": too many to show. Every other day is complete.";
}

// Both sides are reduced to local midnight, so 15:30 matches the stored midnight of its day.
bool CalendarPageInitial::dayLeftOut(const DateTime& day) const {
  const DateTime midnight = day.toLocal().dateOnly();
  return std::ranges::any_of(daysLeftOut, [&](const DateTime& d) { return d.toLocal().dateOnly() == midnight; });
}

// The order of the tests matters. Entries without a subject pass even when no subject is selected,
// and an empty set means no restriction, which is why "none" needs its own flag.
bool CalendarPageInitial::subjectShown(const std::string& subjectName) const {
  if (subjectName.empty()) return true;
  if (noSubjectsSelected) return false;
  return selectedSubjectNames.empty() || selectedSubjectNames.contains(subjectName);
}

// ScheduleItem's own equality leaves out fields the calendar draws (taskHasTime), so entry
// lists are compared field by field on what matters here as well.
namespace {
// Compares by position, so the same entries in another order count as different.
bool sameEntries(const std::vector<ScheduleItem>& a, const std::vector<ScheduleItem>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!(a[i] == b[i]) || a[i].taskHasTime != b[i].taskHasTime) return false;
  return true;
}
}  // namespace

// Dates compare as full DateTime values, so two default-made states can differ by their
// selectedDate alone.
bool CalendarPageInitial::operator==(const CalendarPageInitial& o) const {
  return selectedDate == o.selectedDate && calendarPageEnum == o.calendarPageEnum && sameEntries(events, o.events) &&
         sameEntries(iCalEvents, o.iCalEvents) && settingsData == o.settingsData && dataFilters == o.dataFilters &&
         childId == o.childId && selectedSubjectNames == o.selectedSubjectNames &&
         noSubjectsSelected == o.noSubjectsSelected && connectedCalendarCount == o.connectedCalendarCount &&
         showConnectedCalendarRow == o.showConnectedCalendarRow &&
         connectedCalendarProviderTitle == o.connectedCalendarProviderTitle &&
         tooManyEntriesNotice == o.tooManyEntriesNotice && daysLeftOut == o.daysLeftOut;
}

}  // namespace plannora
