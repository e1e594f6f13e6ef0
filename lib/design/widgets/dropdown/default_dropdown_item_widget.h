#pragma once
// The two standard rows of a dropdown's panel.
//
// DefaultDropdownItemWidget: a filter menu's row, 45 high, filled with the accent when
// selected (white text) and with the card colour otherwise; the first row rounds its top
// corners, the last its bottom corners; a faint accent divider closes each row.
//
// DefaultDropdownItemWidgetV3: a subject picker's row with a colour dot, the text (two lines
// at most) and a check mark when selected, on the accent tint.
//
//   DefaultDropdownItemWidget{.isSelected = item.isSelected, .isFirst = isFirst(items, item),
//                             .isLast = isLast(items, item), .text = item.value}
//
// Threading: UI loop only.
#include <string>

#include "platform/ui/color.h"
#include "platform/ui/widget.h"

namespace plannora {

struct DefaultDropdownItemWidget {
  ui::Key key;
  bool isSelected = false;
  bool isFirst = false;
  bool isLast = false;
  std::string text;
  ui::Widget build(ui::BuildContext& context) const;
};

struct DefaultDropdownItemWidgetV3 {
  ui::Key key;
  bool isSelected = false;
  std::string text;
  ui::Color dotColor{0xFF78909C};
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
