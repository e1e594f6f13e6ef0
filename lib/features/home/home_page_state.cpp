/*
 * Builds the next dashboard state by copying the current one and overwriting the fields that the
 * change set carries, leaving the original untouched. It does not recompute derived values: a
 * caller that passes new taskItems must pass the matching tasksDone as well.
 */
#include "lib/features/home/home_page_state.h"

namespace plannora {

HomePageState HomePageState::copyWith(const Changes& c) const {
  HomePageState s = *this;
  // Tests whether a value was given, not what it is, so an explicit false or 0 is still written.
  if (c.loading) s.loading = *c.loading;
  if (c.hasError) s.hasError = *c.hasError;
  if (c.pageLoading) s.pageLoading = *c.pageLoading;
  if (c.firstTaskCardDismissed) s.firstTaskCardDismissed = *c.firstTaskCardDismissed;
  // With errorMessage "offline", a copy that only sets loading comes back with "".
  s.errorMessage = c.errorMessage.value_or("");
  if (c.data) s.data = *c.data;
  if (c.selectType) s.selectType = *c.selectType;
  if (c.personalisedTaughtSessionName) s.personalisedTaughtSessionName = *c.personalisedTaughtSessionName;
  if (c.daysToDisplay) s.daysToDisplay = *c.daysToDisplay;
  if (c.user) s.user = *c.user;
  if (c.iCalData) s.iCalData = *c.iCalData;
  if (c.selectedSection) s.selectedSection = *c.selectedSection;
  if (c.isTogglingComplete) s.isTogglingComplete = *c.isTogglingComplete;
  if (c.overdueItems) s.overdueItems = *c.overdueItems;
  if (c.timelineEntries) s.timelineEntries = *c.timelineEntries;
  if (c.taskItems) s.taskItems = *c.taskItems;
  if (c.tasksDone) s.tasksDone = *c.tasksDone;
  if (c.showProgressCard) s.showProgressCard = *c.showProgressCard;
  // The clear flag wins if an item is given too.
  if (c.clearHolidayItem) s.holidayItem.reset();
  else if (c.holidayItem) s.holidayItem = *c.holidayItem;
  if (c.classCount) s.classCount = *c.classCount;
  if (c.examCount) s.examCount = *c.examCount;
  if (c.showTrackProgressPrompt) s.showTrackProgressPrompt = *c.showTrackProgressPrompt;
  if (c.showLegend) s.showLegend = *c.showLegend;
  if (c.weekAheadItems) s.weekAheadItems = *c.weekAheadItems;
  // Only the outer optional is tested; an empty inner one is assigned and removes the section.
  if (c.tomorrowSection) s.tomorrowSection = *c.tomorrowSection;
  if (c.laterThisWeekSection) s.laterThisWeekSection = *c.laterThisWeekSection;
  if (c.dateFormat) s.dateFormat = *c.dateFormat;
  if (c.timeFormat) s.timeFormat = *c.timeFormat;
  return s;
}

}  // namespace plannora
