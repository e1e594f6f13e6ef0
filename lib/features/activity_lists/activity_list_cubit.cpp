/*
 * Loads a paged activity list per time filter and keeps the grouped items, last page and end mark
 * of each filter in the state. Scrolling, filter changes, refreshes and saves elsewhere lead to
 * loadPage, which records the request's circumstances at once, and then to fetchPage, which awaits
 * the answer and emits the result. A generation number per filter ties the two together: a new
 * first page makes answers to older requests for that filter void.
 */
#include "lib/features/activity_lists/activity_list_cubit.h"

#include <algorithm>

#include "platform/core/delay.h"

namespace plannora {

// Items of a known title are appended to its group, and a new title goes to the end, so earlier
// groups keep their place. Merging Mon [b], Tue [c] into Mon [a] gives Mon [a, b], Tue [c].
// Nothing is deduplicated.
ScheduleGroups mergeGroups(ScheduleGroups groups, const ScheduleGroups& more) {
  for (const auto& [title, items] : more) {
    auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == title; });
    if (it == groups.end()) {
      groups.emplace_back(title, items);
    } else {
      it->second.insert(it->second.end(), items.begin(), items.end());
    }
  }
  return groups;
}

// The base class is initialized first, so it reads the config before the move into config_.
ActivityListCubit::ActivityListCubit(Config config)
    : Cubit(ActivityListState{.selectedTimeFilter = config.initialFilter,
                              .timeFilters = config.timeFilters,
                              .keepsErrorOnCopy = config.keepsErrorOnCopy}),
      config_(std::move(config)) {}

// Covers a cubit destroyed without close(); after close() the listener ids are reset and nothing
// is removed twice.
ActivityListCubit::~ActivityListCubit() {
  if (scheduleListener_ && config_.scheduleUpdates) config_.scheduleUpdates->removeListener(*scheduleListener_);
  if (subjectsListener_ && config_.subjects) config_.subjects->removeListener(*subjectsListener_);
}

void ActivityListCubit::start() {
  if (config_.subjects) {
    // Fills the options from the current value, as the listener only reports later changes.
    onSubjectsChanged();
    subjectsListener_ = config_.subjects->addListener([this] { onSubjectsChanged(); });
  }
  if (config_.scheduleUpdates) scheduleListener_ = config_.scheduleUpdates->addListener([this] { onScheduleUpdated(); });
}

void ActivityListCubit::close() {
  if (scheduleListener_ && config_.scheduleUpdates) config_.scheduleUpdates->removeListener(*scheduleListener_);
  if (subjectsListener_ && config_.subjects) config_.subjects->removeListener(*subjectsListener_);
  scheduleListener_.reset();
  subjectsListener_.reset();
  Cubit::close();
}

void ActivityListCubit::loadList(int page) {
  if (isClosed()) return;
  launch("activity list page " + std::to_string(page), loadPage(page));
}

// A plain function, not a coroutine, so its body runs during the call. Page 1 raises the filter's
// generation and later pages reuse it. If page 2 is asked for with ticket 3 and a reload raises
// the generation to 4, the late page 2 is dropped instead of being appended to the new list.
// Ticket -1 makes fetchPage return without a request.
Task<void> ActivityListCubit::loadPage(int page) {
  // The flags, the filter and the subject are taken now, when the load is asked for: the
  // request itself starts later on the loop, maybe after the user chose another filter.
  if (isClosed()) return fetchPage(page, state().selectedTimeFilter, {}, -1);
  if (state().paginating || state().pageLoading) emit(state().copyWith({.paginating = false, .pageLoading = false}));
  emit(state().copyWith({.paginating = page > 1, .pageLoading = page == 1}));
  const TimeFilter filter = state().selectedTimeFilter;
  if (page == 1) ++generation_[filter];
  return fetchPage(page, filter, state().selectedFilter.value, generation_[filter]);
}

Task<void> ActivityListCubit::fetchPage(int page, TimeFilter filter, std::string subjectId, int ticket) {
  if (isClosed() || ticket < 0) co_return;
  Task<Result<ActivitiesModel>> request = config_.loadPage(filter, subjectId, page);
  Result<ActivitiesModel> answer = co_await std::move(request);
  // The cubit may have closed, or a newer first page been asked for, during the wait.
  if (isClosed() || generation_[filter] != ticket) co_return;

  if (!answer) {
    // Groups and page numbers stay untouched, so the list keeps its items and the next page asked
    // for is the failed one again.
    emit(state().copyWith({.loading = false,
                           .hasError = true,
                           .paginating = false,
                           .pageLoading = false,
                           .errorMessage = answer.error().message()}));
    co_return;
  }
  // The answer may belong to a filter the user has since left, while hasMoreData describes the one
  // on screen.
  const bool selected = state().selectedTimeFilter == filter;
  std::set<TimeFilter> endReached = state().endReached;
  // An empty later page only marks the end. An empty first page goes on below, because it must
  // replace the old groups.
  if (answer->data.empty() && page > 1) {
    endReached.insert(filter);
    emit(state().copyWith({.paginating = false,
                           .hasMoreData = selected ? false : state().hasMoreData,
                           .endReached = std::move(endReached)}));
    co_return;
  }
  ScheduleGroups groups = config_.group(filter, answer->data);
  auto groupedItems = state().groupedItems;
  auto pageNo = state().pageNo;
  pageNo[filter] = page;
  groupedItems[filter] = page == 1 ? std::move(groups) : mergeGroups(std::move(groupedItems[filter]), groups);
  if (answer->data.empty()) {
    endReached.insert(filter);
  } else {
    // A reload that brings items again lifts an earlier end mark.
    endReached.erase(filter);
  }
  const bool hasMore = !endReached.contains(state().selectedTimeFilter);
  emit(state().copyWith({.loading = false,
                         .hasError = false,
                         .paginating = false,
                         .hasMoreData = hasMore,
                         .pageLoading = false,
                         .groupedItems = std::move(groupedItems),
                         .pageNo = std::move(pageNo),
                         .endReached = std::move(endReached)}));
}

void ActivityListCubit::addScrollListener(const ui::ScrollController& controller) {
  if (isClosed() || !controller.hasClients()) return;
  const ui::ScrollPosition& position = controller.position();
  // With an extent of 1000, loading starts at 800 pixels.
  const double extent = position.maxScrollExtent();
  // A list that does not scroll has no 80 % to reach.
  if (extent <= 0 || position.pixels() < 0.8 * extent) return;
  const ActivityListState& s = state();
  if (s.paginating || s.pageLoading || !s.hasMoreData) return;
  auto it = s.pageNo.find(s.selectedTimeFilter);
  // The page after the last one stored for this filter, or page 1 if none was.
  const int next = it == s.pageNo.end() ? 1 : it->second + 1;
  emit(s.copyWith({.paginating = true}));
  loadList(next);
}

void ActivityListCubit::onTimeFilterChanged(TimeFilter filter, std::optional<int> tabIndex) {
  if (isClosed() || filter == state().selectedTimeFilter) return;
  const bool cached = state().groupedItems.contains(filter);
  ActivityListState::Changes changes{.hasMoreData = !state().endReached.contains(filter),
                                     .selectedTimeFilter = filter,
                                     .selectedTabIndex = tabIndex};
  // A filter loaded before shows its stored groups without a new request.
  if (cached) {
    emit(state().copyWith(changes));
    return;
  }
  changes.pageLoading = true;
  emit(state().copyWith(changes));
  loadList(1);
}

void ActivityListCubit::subjectFilterChanged(const CustomSubjectDropdownModel& option) {
  if (isClosed() || option == state().selectedFilter) return;
  // The option must be in the state before loadList, since loadPage reads the subject from there.
  emit(state().copyWith({.hasError = false, .errorMessage = std::string(), .selectedFilter = option}));
  loadList(1);
}

Task<void> ActivityListCubit::onRefresh() {
  auto self = shared_from_this();  // the refresh indicator's task may outlive the screen's hold
  Task<void> load = loadPage(1);
  co_await std::move(load);
}

void ActivityListCubit::onSubjectsChanged() {
  if (isClosed()) return;
  // Read before the emit below, which replaces the selected filter.
  const bool wasFiltered = !state().selectedFilter.value.empty();
  std::vector<CustomSubjectDropdownModel> options = subjectOptions(config_.subjects->value());
  // Copied out before the list is moved into the state; front() needs subjectOptions to return at
  // least one option.
  CustomSubjectDropdownModel first = options.front();
  emit(state().copyWith({.selectedFilter = std::move(first), .studentSubjects = std::move(options)}));
  // The choice went back to "All Subjects": the groups shown must be those of every subject.
  if (wasFiltered) loadList(1);
}

void ActivityListCubit::onScheduleUpdated() {
  if (isClosed()) return;
  const ScheduleUpdateNotifierEnum kind = config_.scheduleUpdates->value().kind;
  // Reacts to saves of this list's own kind and to those that concern all kinds.
  if (kind != config_.kind && kind != ScheduleUpdateNotifierEnum::all) return;
  emit(state().copyWith({.loading = true}));
  launch("activity list reload after save", reloadAfterSave());
}

Task<void> ActivityListCubit::reloadAfterSave() {
  if (config_.reloadDelay > Duration::zero()) co_await delay(config_.reloadDelay);
  // The cubit may have been closed during the delay.
  if (isClosed()) co_return;
  Task<void> load = loadPage(1);
  co_await std::move(load);
}

}  // namespace plannora
