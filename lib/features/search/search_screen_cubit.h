#pragma once
// SearchScreenCubit: the global search. doSearch sends one full-text search per query; the
// answer is grouped by kind. An empty query sends nothing and shows no results. Only the
// newest query's answer is shown: an answer that arrives after a newer query was made (or
// after the field was emptied) is dropped. A failed search shows `failed` with the failure's
// message and no results. updateFilters keeps the kinds the filter lets through.
//
//   auto cubit = std::make_shared<SearchScreenCubit>(sl().get<GlobalSearchUseCase>());
//   cubit->doSearch("essay");
//
// Lifetime: registered by SearchScreenDependencies (leaving and re-opening the screen inside
// the scope shows the last results). Threading: UI loop only.
#include <memory>
#include <string>
#include <vector>

#include "lib/features/search/search_screen_state.h"
#include "lib/services/global_use_cases.h"
#include "platform/core/cubit.h"

namespace plannora {

class SearchScreenCubit final : public Cubit<SearchScreenState> {
 public:
  explicit SearchScreenCubit(std::shared_ptr<GlobalSearchUseCase> search)
      : Cubit(SearchScreenState{}), search_(std::move(search)) {}

  void doSearch(const std::string& query);
  void updateFilters(const std::vector<DropDownFilterItem>& filters);

 private:
  Task<void> search(std::string query, int ticket);

  std::shared_ptr<GlobalSearchUseCase> search_;
  int newestQuery_ = 0;
};

}  // namespace plannora
