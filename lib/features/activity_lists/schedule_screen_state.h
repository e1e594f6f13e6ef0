#pragma once
// ScheduleScreenState: the schedule screen's two tabs (classes, holidays). Every per-tab value
// is kept under the tab's label ("Classes" / "Holiday" until the settings' words replace
// them); a label missing from `loading` reads as true, from the other flags as false, and a
// missing `hasMoreData` as true. copyWith replaces what is given.
//
// Lifetime: a plain value. Threading: any.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "lib/design/widgets/list_items/custom_grouped_sliver_list.h"

namespace plannora {

struct ScheduleScreenState {
  int currentFilterIndex = 0;
  std::map<std::string, bool> loading;
  std::map<std::string, bool> paginating;
  std::map<std::string, bool> pageLoading;
  std::map<std::string, bool> hasMoreData;
  std::map<std::string, ScheduleGroups> groupedItems;
  std::map<std::string, int> pageNo;
  std::vector<std::string> filterItems{"Classes", "Holiday"};

  struct Changes {
    std::optional<int> currentFilterIndex;
    std::optional<std::map<std::string, bool>> loading;
    std::optional<std::map<std::string, bool>> paginating;
    std::optional<std::map<std::string, bool>> pageLoading;
    std::optional<std::map<std::string, bool>> hasMoreData;
    std::optional<std::map<std::string, ScheduleGroups>> groupedItems;
    std::optional<std::map<std::string, int>> pageNo;
    std::optional<std::vector<std::string>> filterItems;
  };
  ScheduleScreenState copyWith(const Changes& c) const;

  // The current tab's label.
  const std::string& currentLabel() const { return filterItems.at(currentFilterIndex == 1 ? 1 : 0); }
  bool isLoading(const std::string& label) const;
  bool isPaginating(const std::string& label) const;
  bool isPageLoading(const std::string& label) const;
  bool hasMore(const std::string& label) const;
  const ScheduleGroups& groupsOf(const std::string& label) const;

  bool operator==(const ScheduleScreenState&) const = default;
};

}  // namespace plannora
