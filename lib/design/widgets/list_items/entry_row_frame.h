#pragma once
// The frame the task, exam and holiday rows share: a box as wide as its list (the screen's
// width at most), padded 20 at the sides and 9 above and below, holding a row with 12 between its children.
#include <vector>

#include "platform/ui/box_decoration.h"
#include "platform/ui/text_style.h"
#include "platform/ui/widget.h"

namespace plannora {

ui::Widget entryRowFrame(ui::BuildContext& context, ui::BoxDecoration decoration, std::vector<ui::Widget> children);
// A row title: line height 1.5, struck through in its own colour when `struck`.
ui::TextStyle entryTitleStyle(ui::TextStyle base, bool struck);

}  // namespace plannora
