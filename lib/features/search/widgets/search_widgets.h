#pragma once
// PopUpFilterButton: the search screen's 48 x 48 filter square. It opens a multi-select menu
// of the entry kinds (those in `filters` ticked) and reports the kinds left on, in menu order,
// after every change.
//
//   PopUpFilterButton{.filters = state.filters, .onChanged = [&](auto kinds) { cubit.updateFilters(kinds); }}
//
// Threading: UI loop only.
#include <functional>
#include <string>
#include <vector>

#include "lib/model/records/data_filter_item.h"
#include "platform/ui/widget.h"

namespace plannora {

struct PopUpFilterButton {
  ui::Key key;
  std::vector<DropDownFilterItem> filters;
  std::function<void(const std::vector<DropDownFilterItem>&)> onChanged;
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
