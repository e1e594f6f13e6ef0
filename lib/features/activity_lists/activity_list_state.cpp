/*
 * Turns a time filter into request text, builds the subject choices and derives one list state
 * from another. A state is not edited in place: copyWith() returns a changed copy, and the two
 * lookups read the per-filter map without adding a key to it.
 */
#include "lib/features/activity_lists/activity_list_state.h"

#include "lib/model/rules/string_extension.h"

namespace plannora {

// A filter added to the enum without a case here is sent as "present".
std::string orderOf(TimeFilter filter) {
  switch (filter) {
    case TimeFilter::past: return "past";
    case TimeFilter::overDue: return "overdue";
    case TimeFilter::academic: return "academic";
    case TimeFilter::nonAcademic: return "nonAcademic";
    default: return "present";
  }
}

// `key` is the label shown and `value` the subject id, here and in subjectOptions().
CustomSubjectDropdownModel allSubjectsOption() { return {.key = "All Subjects", .value = ""}; }

std::vector<CustomSubjectDropdownModel> subjectOptions(const std::vector<SubjectModel>& subjects) {
  std::vector<CustomSubjectDropdownModel> options{allSubjectsOption()};
  for (const SubjectModel& subject : subjects) options.push_back({capitalizeFirstWord(subject.title), subject.id});
  return options;
}

// `timeFilters` and `keepsErrorOnCopy` have no entry in Changes, so each copy carries them over
// unchanged.
ActivityListState ActivityListState::copyWith(const Changes& c) const {
  ActivityListState next = *this;
  if (c.loading) next.loading = *c.loading;
  // A given value wins, even `false`; the flag matters only when none is given.
  next.hasError = c.hasError.value_or(keepsErrorOnCopy ? hasError : false);
  if (c.paginating) next.paginating = *c.paginating;
  if (c.hasMoreData) next.hasMoreData = *c.hasMoreData;
  if (c.pageLoading) next.pageLoading = *c.pageLoading;
  next.errorMessage = c.errorMessage.value_or(keepsErrorOnCopy ? errorMessage : std::string());
  if (c.selectedTimeFilter) next.selectedTimeFilter = *c.selectedTimeFilter;
  if (c.selectedFilter) next.selectedFilter = *c.selectedFilter;
  if (c.studentSubjects) next.studentSubjects = *c.studentSubjects;
  if (c.taughtSessionName) next.taughtSessionName = *c.taughtSessionName;
  if (c.groupedItems) next.groupedItems = *c.groupedItems;
  if (c.pageNo) next.pageNo = *c.pageNo;
  if (c.selectedTabIndex) next.selectedTabIndex = *c.selectedTabIndex;
  if (c.isTogglingComplete) next.isTogglingComplete = *c.isTogglingComplete;
  if (c.endReached) next.endReached = *c.endReached;
  return next;
}

// The shared empty value lets a reference be returned for a filter with no key. Otherwise the
// reference points into this state and must not outlive it.
const ScheduleGroups& ActivityListState::selectedGroups() const {
  static const ScheduleGroups none;
  auto it = groupedItems.find(selectedTimeFilter);
  return it == groupedItems.end() ? none : it->second;
}

std::size_t ActivityListState::entryCount(TimeFilter filter) const {
  std::size_t n = 0;
  if (auto it = groupedItems.find(filter); it != groupedItems.end())
    for (const auto& [title, items] : it->second) n += items.size();
  return n;
}

}  // namespace plannora
