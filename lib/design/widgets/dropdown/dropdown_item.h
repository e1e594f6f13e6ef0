#pragma once
// DropdownItem<T>: one entry of a dropdown's list, its value and whether it is selected.
// Equality covers both fields, so an item is found in a list only in its current selection
// state: a copy taken before a toggle no longer matches.
//
//   DropdownItem<std::string> math{.value = "Math"};
//   DropdownItem<std::string> picked = math.copyWith(true);
//
// Threading: a plain value.
#include <vector>

namespace plannora {

template <class T>
struct DropdownItem {
  T value;
  bool isSelected = false;

  DropdownItem copyWith(bool selected) const { return DropdownItem{value, selected}; }
  bool operator==(const DropdownItem&) const = default;
};

// isFirst / isLast: whether the list's first (last) element has the item's value.
template <class T>
bool isFirst(const std::vector<DropdownItem<T>>& items, const DropdownItem<T>& item) {
  return !items.empty() && items.front().value == item.value;
}
template <class T>
bool isLast(const std::vector<DropdownItem<T>>& items, const DropdownItem<T>& item) {
  return !items.empty() && items.back().value == item.value;
}

}  // namespace plannora
