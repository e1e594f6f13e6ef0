#pragma once
// SearchScreenState: the global search's state: where the search stands, the last failure's
// message, the answer grouped by entry kind ("TASK", "CLASS", "EXAM", "EXTRA", "HOLIDAY", in
// that order), the kinds the filter lets through and the number of entries in the answer
// (entries of kinds that are not shown count too).
//
// Lifetime: a plain value. Threading: any.
#include <optional>
#include <string>
#include <vector>

#include "lib/model/records/data_filter_item.h"
#include "lib/model/rules/activity_model_extension.h"

namespace plannora {

enum class SearchScreenStateEnum { loading, success, failed, none };

// The six kinds of the filter, each on: classes, exams, tasks, holidays, extra activities and
// calendar sync, with their colours.
std::vector<DropDownFilterItem> defaultSearchFilters();

struct SearchScreenState {
  SearchScreenStateEnum stateEnum = SearchScreenStateEnum::none;
  std::string errorMessage;
  GroupedSchedules searchResults;
  std::vector<DropDownFilterItem> filters = defaultSearchFilters();
  int totalSearchResults = 0;

  struct Changes {
    std::optional<SearchScreenStateEnum> stateEnum;
    std::optional<std::string> errorMessage;
    std::optional<GroupedSchedules> searchResults;
    std::optional<std::vector<DropDownFilterItem>> filters;
    std::optional<int> totalSearchResults;
  };
  SearchScreenState copyWith(const Changes& c) const;

  // The groups of searchResults, in their order, whose kind is one of `filters`.
  GroupedSchedules getSearchResults() const;

  bool operator==(const SearchScreenState&) const = default;
};

}  // namespace plannora
