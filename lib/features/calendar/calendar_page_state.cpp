#include "lib/features/calendar/calendar_page_state.h"

namespace plannora {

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
  return s;
}

bool CalendarPageInitial::subjectShown(const std::string& subjectName) const {
  if (subjectName.empty()) return true;
  if (noSubjectsSelected) return false;
  return selectedSubjectNames.empty() || selectedSubjectNames.contains(subjectName);
}

// ScheduleItem's own equality leaves out fields the calendar draws (taskHasTime), so entry
// lists are compared field by field on what matters here as well.
namespace {
bool sameEntries(const std::vector<ScheduleItem>& a, const std::vector<ScheduleItem>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!(a[i] == b[i]) || a[i].taskHasTime != b[i].taskHasTime) return false;
  return true;
}
}  // namespace

bool CalendarPageInitial::operator==(const CalendarPageInitial& o) const {
  return selectedDate == o.selectedDate && calendarPageEnum == o.calendarPageEnum && sameEntries(events, o.events) &&
         sameEntries(iCalEvents, o.iCalEvents) && settingsData == o.settingsData && dataFilters == o.dataFilters &&
         childId == o.childId && selectedSubjectNames == o.selectedSubjectNames &&
         noSubjectsSelected == o.noSubjectsSelected && connectedCalendarCount == o.connectedCalendarCount &&
         showConnectedCalendarRow == o.showConnectedCalendarRow &&
         connectedCalendarProviderTitle == o.connectedCalendarProviderTitle &&
         tooManyEntriesNotice == o.tooManyEntriesNotice;
}

}  // namespace plannora
