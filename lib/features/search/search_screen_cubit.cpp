/*
 * Runs each search under a numbered ticket and turns its outcome into states for the screen.
 * doSearch takes the ticket and launches search(), which after its wait emits only if that ticket
 * is still the newest. Filter changes touch the state alone.
 */
#include "lib/features/search/search_screen_cubit.h"

namespace plannora {

void SearchScreenCubit::doSearch(const std::string& query) {
  if (isClosed()) return;
  // Taken before the empty check, so emptying the field also outdates a running search.
  const int ticket = ++newestQuery_;
  if (query.empty()) {
    emit(state().copyWith(
        {.stateEnum = SearchScreenStateEnum::success, .searchResults = GroupedSchedules{}, .totalSearchResults = 0}));
    return;
  }
  emit(state().copyWith({.stateEnum = SearchScreenStateEnum::loading}));
  launch("global search", search(query, ticket));
}

Task<void> SearchScreenCubit::search(std::string query, int ticket) {
  const GlobalSearchAPIParams params{.searchText = std::move(query)};
  Task<Result<ActivitiesModel>> request = search_->call(params);
  Result<ActivitiesModel> answer = co_await std::move(request);
  if (isClosed() || ticket != newestQuery_) co_return;
  if (!answer) {
    // The total is not passed to copyWith, so it keeps its last value.
    emit(state().copyWith({.stateEnum = SearchScreenStateEnum::failed,
                           .errorMessage = answer.error().message(),
                           .searchResults = GroupedSchedules{}}));
    co_return;
  }
  emit(state().copyWith({.stateEnum = SearchScreenStateEnum::success,
                         .searchResults = searchScreenGroupedItems(answer->data),
                         .totalSearchResults = static_cast<int>(answer->data.size())}));
}

void SearchScreenCubit::updateFilters(const std::vector<DropDownFilterItem>& filters) {
  emit(state().copyWith({.filters = filters}));
}

}  // namespace plannora
