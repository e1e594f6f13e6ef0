#pragma once
// HorizontalChipView: a titled row of single-choice chips that scrolls sideways (the general
// settings' options). A column of the title (when not empty), the subtitle (when not empty) and
// one chip per item, `spacing` apart, showing the item's display name (its first field,
// `label`). The chip whose item equals selectedItem is tinted and outlined in the accent; a tap
// on any chip reports its item, and the owner rebuilds the row with the new selection.
//
//   HorizontalChipView<DateFormatModel>{.title = "Date format", .items = formats,
//       .selectedItem = current, .onSelected = pick, .horizontalPadding = units.w(20),
//       .spacing = units.w(11)}
//
// Threading: UI loop only.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/widget.h"

namespace plannora {

// The row itself, for any kind of item: names in order, the selected index (or none) and the
// tap of chip i. HorizontalChipView<Item> is this over its items.
struct HorizontalChipRow {
  ui::Key key;
  std::string title, subtitle;
  std::vector<std::string> names;
  std::optional<std::size_t> selectedIndex;
  std::function<void(std::size_t)> onTapIndex;
  double horizontalPadding = 0;
  double spacing = 0;
  ui::Widget build(ui::BuildContext& context) const;
};

template <class Item>
struct HorizontalChipView {
  ui::Key key;
  std::string title;
  std::string subtitle;
  std::vector<Item> items;
  std::optional<Item> selectedItem;
  std::function<void(const Item&)> onSelected;
  double horizontalPadding = 0;  // at both sides of the title, subtitle and chip row
  double spacing = 0;            // between chips

  ui::Widget build(ui::BuildContext&) const {
    HorizontalChipRow row{.title = title, .subtitle = subtitle, .horizontalPadding = horizontalPadding, .spacing = spacing};
    for (std::size_t i = 0; i < items.size(); ++i) {
      row.names.push_back(items[i].label);
      if (selectedItem && !row.selectedIndex && *selectedItem == items[i]) row.selectedIndex = i;
    }
    if (onSelected)
      row.onTapIndex = [items = items, cb = onSelected](std::size_t i) {
        if (i < items.size()) cb(items[i]);
      };
    return row;
  }
};

}  // namespace plannora
