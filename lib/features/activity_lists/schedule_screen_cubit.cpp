/*
 * Loads two tabs of entries page by page and emits their grouped lists. Requests made through load
 * or onRefresh pass through loadPage, which sets the flags and takes a ticket, and then fetchPage,
 * which awaits the answer and merges it into the state. generation_ holds the newest ticket for
 * each tab, so an overtaken answer can be recognised. Tab switches, renamed labels, scrolling and
 * saved-entry announcements differ only in which tab and page they request.
 */
#include "lib/features/activity_lists/schedule_screen_cubit.h"

#include "lib/features/activity_lists/activity_list_cubit.h"
#include "lib/model/rules/activity_model_extension.h"

namespace plannora {

namespace {

// Works on its own copy of the map, so the state already emitted stays unchanged while the next
// one is built.
template <class V>
std::map<std::string, V> with(std::map<std::string, V> map, const std::string& key, V value) {
  map[key] = std::move(value);
  return map;
}

}  // namespace

std::shared_ptr<ScheduleScreenCubit> ScheduleScreenCubit::create(Collaborators c) {
  auto cubit = std::make_shared<ScheduleScreenCubit>(std::move(c));
  // The callback holds a raw pointer and does not keep the cubit alive, so the listener must be
  // removed before the cubit is destroyed.
  if (cubit->c_.scheduleUpdates)
    cubit->listener_ = cubit->c_.scheduleUpdates->addListener([raw = cubit.get()] { raw->onScheduleUpdated(); });
  return cubit;
}

ScheduleScreenCubit::~ScheduleScreenCubit() {
  if (listener_ && c_.scheduleUpdates) c_.scheduleUpdates->removeListener(*listener_);
}

void ScheduleScreenCubit::close() {
  if (listener_ && c_.scheduleUpdates) c_.scheduleUpdates->removeListener(*listener_);
  // Clearing the id stops the destructor from removing the same listener a second time after
  // close().
  listener_.reset();
  Cubit::close();
}

void ScheduleScreenCubit::getClassList(int page) { load(0, page); }
void ScheduleScreenCubit::getHolidayList(int page) { load(1, page); }

void ScheduleScreenCubit::load(int tab, int page) {
  if (isClosed()) return;
  launch(tab == 0 ? "schedule classes page" : "schedule holidays page", loadPage(tab, page));
}

// Not a coroutine itself, which is why the flags change during the call. A closed cubit still has
// to return a Task, and ticket -1 gives one that ends without a request.
Task<void> ScheduleScreenCubit::loadPage(int tab, int page) {
  // The flags and the tab's label are taken now, when the load is asked for; the request
  // itself starts later on the loop.
  if (isClosed()) return fetchPage(tab, page, {}, -1);
  loadedOnce_ = true;
  const std::string key = state().filterItems.at(tab);
  if (state().isPaginating(key) || state().isPageLoading(key))
    emit(state().copyWith({.paginating = with(state().paginating, key, false),
                           .pageLoading = with(state().pageLoading, key, false)}));
  emit(state().copyWith({.paginating = with(state().paginating, key, page > 1),
                         .pageLoading = with(state().pageLoading, key, page == 1)}));
  // Only page 1 raises the ticket. If page 2 leaves with ticket 3 and a refresh raises it to 4,
  // the late page 2 no longer matches and is not merged into the new list.
  if (page == 1) ++generation_[tab];
  return fetchPage(tab, page, key, generation_[tab]);
}

Task<void> ScheduleScreenCubit::fetchPage(int tab, int page, std::string key, int ticket) {
  if (isClosed() || ticket < 0) co_return;

  Result<ActivitiesModel> answer = ActivitiesModel{};
  if (tab == 0) {
    const GetClassesListParams params{.page = page};
    Task<Result<ActivitiesModel>> request = c_.classes->call(params);
    answer = co_await std::move(request);
  } else {
    const GetActivitiesHolidayListParams params{.order = "present", .page = page};
    Task<Result<ActivitiesModel>> request = c_.holidays->call(params);
    answer = co_await std::move(request);
  }
  if (isClosed() || ticket != generation_[tab]) co_return;

  // Groups, pageNo and hasMoreData stay as they were, so the next scroll asks for the same page
  // again.
  if (!answer) {
    emit(state().copyWith({.loading = with(state().loading, key, false),
                           .paginating = with(state().paginating, key, false),
                           .pageLoading = with(state().pageLoading, key, false)}));
    co_return;
  }
  // An empty later page ends paging without touching the groups. An empty page 1 goes on below,
  // where it replaces the old list.
  if (answer->data.empty() && page > 1) {
    emit(state().copyWith({.paginating = with(state().paginating, key, false),
                           .hasMoreData = with(state().hasMoreData, key, false)}));
    co_return;
  }
  ScheduleGroups groups = tab == 0 ? groupSchedules(answer->data) : holidayScheduleGroupedItems(answer->data);
  auto groupedItems = state().groupedItems;
  groupedItems[key] = page == 1 ? std::move(groups) : mergeGroups(std::move(groupedItems[key]), groups);
  emit(state().copyWith({.loading = with(state().loading, key, false),
                         .paginating = with(state().paginating, key, false),
                         .pageLoading = with(state().pageLoading, key, false),
                         .hasMoreData = with(state().hasMoreData, key, !answer->data.empty()),
                         .groupedItems = std::move(groupedItems),
                         .pageNo = with(state().pageNo, key, page)}));
}

void ScheduleScreenCubit::onFilterChange(int index) {
  if (isClosed() || index == state().currentFilterIndex || index < 0 || index > 1) return;
  // Loading first means the new tab's pageLoading flag is already set when the index changes.
  load(index, 1);
  emit(state().copyWith({.currentFilterIndex = index}));
}

void ScheduleScreenCubit::onFilterList(std::vector<std::string> labels) {
  if (isClosed() || labels.size() != 2 || labels == state().filterItems) return;
  // The labels must be emitted before the loads, because loadPage reads its key from filterItems.
  emit(state().copyWith({.filterItems = std::move(labels)}));
  if (loadedOnce_) {
    load(0, 1);
    load(1, 1);
  }
}

void ScheduleScreenCubit::addScrollListener(const ui::ScrollController& controller) {
  if (isClosed() || !controller.hasClients()) return;
  const ui::ScrollPosition& position = controller.position();
  const double extent = position.maxScrollExtent();
  // With an extent of 1000, an offset of 799 is ignored and 800 asks for the next page.
  if (extent <= 0 || position.pixels() < 0.8 * extent) return;
  const std::string key = state().currentLabel();
  if (state().isPaginating(key) || state().isPageLoading(key) || !state().hasMore(key)) return;
  auto it = state().pageNo.find(key);
  const int next = it == state().pageNo.end() ? 1 : it->second + 1;
  emit(state().copyWith({.paginating = with(state().paginating, key, true)}));
  load(state().currentFilterIndex, next);
}

Task<void> ScheduleScreenCubit::onRefresh() {
  auto self = shared_from_this();  // the refresh indicator's task may outlive the screen's hold
  Task<void> load = loadPage(state().currentFilterIndex, 1);
  co_await std::move(load);
}

void ScheduleScreenCubit::onScheduleUpdated() {
  if (isClosed()) return;
  const ScheduleUpdateNotifierEnum kind = c_.scheduleUpdates->value().kind;
  const bool all = kind == ScheduleUpdateNotifierEnum::all;
  // The hidden tab can be skipped because switching to it loads page 1 anyway.
  if (state().currentFilterIndex == 0 && (all || kind == ScheduleUpdateNotifierEnum::classes)) load(0, 1);
  if (state().currentFilterIndex == 1 && (all || kind == ScheduleUpdateNotifierEnum::holiday)) load(1, 1);
}

}  // namespace plannora
