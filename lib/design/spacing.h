#pragma once
// Spacing, size and scrolling helpers that screens use between and around widgets.
//
//   Column{.children = {title, heightSpaceWithScreenUtils(6), subtitle}};
//   if (isEightyPercentScrolled(controller)) loadNextPage();
//
// Threading: UI loop only.
#include "lib/design/screen_units.h"
#include "platform/ui/build_context.h"
#include "platform/ui/scroll_controller.h"
#include "platform/ui/widget.h"

namespace plannora {

// An empty box of that many logical pixels (unscaled).
ui::Widget heightSpace(double height);
ui::Widget widthSpace(double width);
// An empty box of N h / N w (scaled to the screen when it is built).
ui::Widget heightSpaceWithScreenUtils(double height);
ui::Widget widthSpaceWithScreenUtils(double width);
// The N h box as a sliver, for a scroll view's sliver list.
ui::Widget sliverHeightSpaceWithScreenUtils(double height);

// The widget as a single-box sliver.
ui::Widget sliverWidget(ui::Widget child);
// A column (as tall as allowed, children centred across) of the widget and an empty box of
// `spacing` h below it.
ui::Widget withBottomSpacing(ui::Widget child, double spacing);

// The screen's logical width and height, and the bottom inset (the keyboard when shown).
double getAvailableWidth(ui::BuildContext& context);
double getAvailableHeight(ui::BuildContext& context);
double viewInsectsBottom(ui::BuildContext& context);

// False without an attached position or with a maximum extent of 0; otherwise whether the
// offset is at least 80 % of the maximum extent (list screens load their next page then).
bool isEightyPercentScrolled(const ui::ScrollController& controller);

// An empty box whose sides are design units, scaled when built (w for width, h for height).
struct ScaledSpace {
  ui::Key key;
  double designWidth = 0;
  double designHeight = 0;
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
