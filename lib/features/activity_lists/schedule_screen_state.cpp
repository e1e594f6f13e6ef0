/*
 * Implements the copying and the per-label lookups of the schedule screen's state. Each change
 * produces a new value, and labels without an entry get a default instead of being inserted.
 */
#include "lib/features/activity_lists/schedule_screen_state.h"

namespace plannora {

namespace {

// Uses find because operator[] cannot be used on a const map; the caller chooses the value for an
// absent label.
bool flag(const std::map<std::string, bool>& flags, const std::string& label, bool missing) {
  auto it = flags.find(label);
  return it == flags.end() ? missing : it->second;
}

}  // namespace

// A given map replaces the whole old one and is not merged, so callers must pass the other tab's
// entries along too.
ScheduleScreenState ScheduleScreenState::copyWith(const Changes& c) const {
  ScheduleScreenState next = *this;
  if (c.currentFilterIndex) next.currentFilterIndex = *c.currentFilterIndex;
  if (c.loading) next.loading = *c.loading;
  if (c.paginating) next.paginating = *c.paginating;
  if (c.pageLoading) next.pageLoading = *c.pageLoading;
  if (c.hasMoreData) next.hasMoreData = *c.hasMoreData;
  if (c.groupedItems) next.groupedItems = *c.groupedItems;
  if (c.pageNo) next.pageNo = *c.pageNo;
  if (c.filterItems) next.filterItems = *c.filterItems;
  return next;
}

bool ScheduleScreenState::isLoading(const std::string& label) const { return flag(loading, label, true); }
bool ScheduleScreenState::isPaginating(const std::string& label) const { return flag(paginating, label, false); }
bool ScheduleScreenState::isPageLoading(const std::string& label) const { return flag(pageLoading, label, false); }
bool ScheduleScreenState::hasMore(const std::string& label) const { return flag(hasMoreData, label, true); }

const ScheduleGroups& ScheduleScreenState::groupsOf(const std::string& label) const {
  // The shared empty value lets the method return a reference even when the label has no groups.
  static const ScheduleGroups none;
  auto it = groupedItems.find(label);
  return it == groupedItems.end() ? none : it->second;
}

}  // namespace plannora
