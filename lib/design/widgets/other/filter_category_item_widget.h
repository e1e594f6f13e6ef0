#pragma once
// FilterCategoryItemWidget: one row of the calendar drawer's filter lists: a colour swatch, the
// title and a check circle. Selected, the row is tinted and outlined in the accent and the
// circle is filled with a white check; otherwise the row is bare and the circle an empty ring.
// A tap calls onTap (the owner flips the selection).
//
//   FilterCategoryItemWidget{.onTap = toggleMaths, .isSelected = true,
//                            .color = Color{0xFF5C6BC0}, .title = "Mathematics"}
//
// Threading: UI loop only.
#include <functional>
#include <string>

#include "platform/ui/color.h"
#include "platform/ui/widget.h"

namespace plannora {

struct FilterCategoryItemWidget {
  ui::Key key;
  std::function<void()> onTap;
  bool isSelected = false;
  ui::Color color;  // the swatch
  std::string title;
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
