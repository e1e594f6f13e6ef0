#pragma once
// DashedOutline: a rounded box with a dashed outline around its child, the parent portal's mark
// for "nothing here yet, you could add something" (the empty-state banner, the untagged
// follow-up chip). The outline is drawn by the page and takes no room in the layout.
//
//   DashedOutline{.color = Color{0xFFCBD2DE}, .fill = Colors::white, .radius = 14, .child = text};
//
// Threading: UI loop only.
#include "platform/ui/color.h"
#include "platform/ui/widget.h"

namespace plannora {

struct DashedOutline {
  ui::Key key;
  ui::Color color{0xFFCBD2DE};
  ui::Color fill{0x00000000};
  double width = 1.5;
  double radius = 12;
  ui::Widget child;
  void describe(ui::NodeDescription& d) const;
  ui::HitRule hitRule() const { return ui::HitRule::self; }
};

}  // namespace plannora
