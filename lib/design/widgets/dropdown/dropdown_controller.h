#pragma once
// DropdownController<T>: the items of a CustomDropdown and their selection, single or multiple.
// Tapping a row calls toggleItemSelection(); listeners of dropdownItems() rebuild the list.
//
//   auto subjects = std::make_shared<DropdownController<std::string>>(
//       std::vector<DropdownItem<std::string>>{{"Math"}, {"Art"}},
//       DropdownController<std::string>::Options{
//           .onSelectionChanged = [](const DropdownItem<std::string>& item) { pick(item.value); }});
//
// Selection: with multiple selection a toggle flips the one item; with single selection the
// tapped item becomes the only selected one (tapping it again keeps it selected). Then the
// callback runs: onMultiSelectionChanged with every selected item in list order, or
// onSelectionChanged with the tapped item as it is now (selected), so the owner reads the
// item's new state. An item not in the list (a stale copy in an older selection state)
// changes nothing and calls nothing.
//
// Lifetime: shared by the owner and the dropdown; the dropdown calls dispose() when it goes,
// after which toggles do nothing. The holder itself lives as long as the controller, so a
// panel still listening while the tree is torn down never reaches freed memory. Threading: UI loop only.
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "lib/design/widgets/dropdown/dropdown_item.h"
#include "platform/core/value_notifier.h"

namespace plannora {

template <class T>
class DropdownController {
 public:
  using Item = DropdownItem<T>;
  struct Options {
    bool enableMultiSelection = false;
    std::function<void(const Item&)> onSelectionChanged;
    std::function<void(const std::vector<Item>&)> onMultiSelectionChanged;
  };

  explicit DropdownController(std::vector<Item> items, Options options = {})
      : items_(std::make_unique<ValueNotifier<std::vector<Item>>>(std::move(items))),
        options_(std::move(options)) {}

  // The change-notifying holder of the list.
  ValueNotifier<std::vector<Item>>* dropdownItems() const { return items_.get(); }
  const std::vector<Item>& items() const { return items_->value(); }
  bool isDisposed() const { return disposed_; }
  bool enableMultiSelection() const { return options_.enableMultiSelection; }

  std::vector<Item> selectedItems() const {
    std::vector<Item> out;
    for (const Item& item : items())
      if (item.isSelected) out.push_back(item);
    return out;
  }
  int selectedCount() const {
    int n = 0;
    for (const Item& item : items()) n += item.isSelected ? 1 : 0;
    return n;
  }

  void toggleItemSelection(const Item& item) {
    if (disposed_) return;
    std::vector<Item> next = items_->value();
    auto found = std::find(next.begin(), next.end(), item);
    if (found == next.end()) return;
    Item now = item;
    if (options_.enableMultiSelection) {
      *found = found->copyWith(!found->isSelected);
    } else {
      for (Item& element : next) element = element.copyWith(element == item);
      now = item.copyWith(true);
    }
    items_->setValue(std::move(next));
    // Copy the callbacks: one of them may replace this controller's options or drop it.
    if (options_.enableMultiSelection) {
      if (auto cb = options_.onMultiSelectionChanged) cb(selectedItems());
    } else if (auto cb = options_.onSelectionChanged) {
      cb(now);
    }
  }

  void dispose() { disposed_ = true; }

 private:
  std::unique_ptr<ValueNotifier<std::vector<Item>>> items_;
  Options options_;
  bool disposed_ = false;
};

}  // namespace plannora
