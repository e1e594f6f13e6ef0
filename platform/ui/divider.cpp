/*
 * Describes a line centred in a strip as CSS and gives the strip's size to layout; margins and
 * line together must add up to that size.
 */
#include "platform/ui/divider.h"

#include "platform/ui/css.h"

namespace plannora::ui {

namespace {
constexpr Color kDefaultLine{0x1F000000};
}

void Divider::describe(NodeDescription& d) const {
  d.tag = "hr";
  // Half of what the line leaves free: with height 16 and thickness 1, 7.5 above and below.
  double margin = (height - thickness) / 2;
  d.css("border", "none");
  d.css("border-top", css::px(thickness) + " solid " + color.value_or(kDefaultLine).css());
  d.css("margin", css::px(margin) + " " + css::px(endIndent) + " " + css::px(margin) + " " + css::px(indent));
  d.css("align-self", "stretch");
}

Size Divider::performLayout(RenderElement&, const BoxConstraints& c) const {
  // An unbounded width cannot be filled, so it falls back to 0 before constraining.
  return c.constrain({c.hasBoundedWidth() ? c.maxWidth : 0, height});
}

void VerticalDivider::describe(NodeDescription& d) const {
  double margin = (width - thickness) / 2;
  d.css("border-left", css::px(thickness) + " solid " + color.value_or(kDefaultLine).css());
  d.css("margin", css::px(indent) + " " + css::px(margin) + " " + css::px(endIndent) + " " + css::px(margin));
  d.css("align-self", "stretch");
}

Size VerticalDivider::performLayout(RenderElement&, const BoxConstraints& c) const {
  return c.constrain({width, c.hasBoundedHeight() ? c.maxHeight : 0});
}

}  // namespace plannora::ui
