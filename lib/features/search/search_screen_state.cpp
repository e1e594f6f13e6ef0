/*
 * Supplies the starting filter list and two operations on the search state: a partial copy and the
 * filtered view of the results. Neither changes the state it is called on, so filtering leaves
 * searchResults whole.
 */
#include "lib/features/search/search_screen_state.h"

#include <algorithm>

namespace plannora {

std::vector<DropDownFilterItem> defaultSearchFilters() {
  auto item = [](ScheduleItemType type, std::uint32_t argb) {
    DropDownFilterItem filter;
    filter.type = type;
    filter.state = true;
    filter.color = ArgbColor{argb};
    return filter;
  };
  return {item(ScheduleItemType::subject, 0xFF2196F3), item(ScheduleItemType::exam, 0xFFFF5A7A),
          item(ScheduleItemType::task, 0xFFF49B2E),    item(ScheduleItemType::holiday, 0xFF3A4A63),
          item(ScheduleItemType::extras, 0xFF8A6FE0),  item(ScheduleItemType::ics, 0xFF22B07D)};
}

// An unset optional keeps the current value; a set one replaces it even when empty, so an empty
// string clears errorMessage.
SearchScreenState SearchScreenState::copyWith(const Changes& c) const {
  SearchScreenState next = *this;
  if (c.stateEnum) next.stateEnum = *c.stateEnum;
  if (c.errorMessage) next.errorMessage = *c.errorMessage;
  if (c.searchResults) next.searchResults = *c.searchResults;
  if (c.filters) next.filters = *c.filters;
  if (c.totalSearchResults) next.totalSearchResults = *c.totalSearchResults;
  return next;
}

// Group keys are wire strings, so each type is converted before comparing. Presence in the list
// decides, not f.state; an empty list shows nothing.
GroupedSchedules SearchScreenState::getSearchResults() const {
  GroupedSchedules shown;
  for (const auto& group : searchResults) {
    const bool kept = std::any_of(filters.begin(), filters.end(),
                                  [&](const DropDownFilterItem& f) { return wireString(f.type) == group.first; });
    if (kept) shown.push_back(group);
  }
  return shown;
}

}  // namespace plannora
