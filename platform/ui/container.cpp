/*
 * Describes one box twice: as CSS in describe, and as a computed size and child offset in
 * performLayout, so a change to sizing, margin or alignment usually belongs in both. Layout
 * narrows the incoming constraints by margin, then own limits, then fixed size, and lays out the
 * child inside padding and border. The size is then built back outward, margin last.
 */
#include "platform/ui/container.h"

#include "platform/ui/css.h"

namespace plannora::ui {

BoxDecoration Container::effectiveDecoration() const {
  BoxDecoration d = decoration.value_or(BoxDecoration{});
  if (color) d.color = color;
  return d;
}

void Container::describe(NodeDescription& d) const {
  if (alignment) {
    d.css("display", "flex");
    d.css("flex-direction", "column");
  } else {
    d.childFills();
  }
  d.css("flex-shrink", "0");
  // An infinite length means fill the parent; css::px would return an empty string for it.
  auto len = [](double v) { return std::isfinite(v) ? css::px(v) : std::string("100%"); };
  if (width) d.css("width", len(*width));
  if (height) d.css("height", len(*height));
  if (constraints) {
    if (constraints->minWidth > 0) d.css("min-width", css::px(constraints->minWidth));
    if (constraints->hasBoundedWidth()) d.css("max-width", css::px(constraints->maxWidth));
    if (constraints->minHeight > 0) d.css("min-height", css::px(constraints->minHeight));
    if (constraints->hasBoundedHeight()) d.css("max-height", css::px(constraints->maxHeight));
  }
  if (!(margin == EdgeInsets{})) d.css("margin", css::insets(margin));
  if (!(padding == EdgeInsets{})) d.css("padding", css::insets(padding));
  if (alignment) {
    // CSS gets three positions per axis: -1 gives flex-start, 0.3 center, 1 flex-end. The flex
    // direction is column, so y drives justify-content and x align-items.
    auto flexAlign = [](double v) { return v < -0.5 ? "flex-start" : v > 0.5 ? "flex-end" : "center"; };
    d.css("justify-content", flexAlign(alignment->y));
    d.css("align-items", flexAlign(alignment->x));
  }
  // The decoration as given when there is no colour to fold in (no copy).
  if (!color) {
    if (decoration) decoration->appendCss(d.style);
  } else if (!decoration) {
    d.css("background-color", color->css());
  } else {
    effectiveDecoration().appendCss(d.style);
  }
  if (clipBehavior != Clip::none) d.css("overflow", "hidden");
}

Size Container::performLayout(RenderElement& self, const BoxConstraints& c) const {
  BoxConstraints cc = c.deflate(margin);
  if (constraints) {
    // The parent's limits win over the box's own: 100..500 inside 0..300 becomes 100..300.
    cc = BoxConstraints{cc.constrainWidth(constraints->minWidth), cc.constrainWidth(constraints->maxWidth),
                        cc.constrainHeight(constraints->minHeight), cc.constrainHeight(constraints->maxHeight)};
  }
  // NAN stands for an axis with no fixed size.
  cc = cc.tighten(width.value_or(NAN), height.value_or(NAN));
  EdgeInsets pad = padding;
  // Border widths take up room like padding: a border of 2 and padding of 8 put the child 10 in.
  if (decoration && decoration->border) {
    const Border& b = *decoration->border;
    pad.left += b.left.width;
    pad.top += b.top.width;
    pad.right += b.right.width;
    pad.bottom += b.bottom.width;
  }
  auto children = self.renderChildren();
  Size size;
  if (children.empty()) {
    size = cc.biggest();
  } else if (alignment) {
    // Loosened so the child may be smaller than the box, which leaves room to align it.
    Size child = children.front()->layout(cc.deflate(pad).loosen());
    // With padding 10 a side and a child 80 wide, a maximum of 300 gives 300, an unbounded width
    // 100.
    size = cc.constrain({cc.hasBoundedWidth() ? cc.maxWidth : child.width + pad.horizontal(),
                         cc.hasBoundedHeight() ? cc.maxHeight : child.height + pad.vertical()});
    Size inner{size.width - pad.horizontal(), size.height - pad.vertical()};
    Offset at = alignment->inscribe(inner, child);
    children.front()->setOffset({margin.left + pad.left + at.dx, margin.top + pad.top + at.dy});
  } else {
    Size child = children.front()->layout(cc.deflate(pad));
    size = cc.constrain({child.width + pad.horizontal(), child.height + pad.vertical()});
    children.front()->setOffset({margin.left + pad.left, margin.top + pad.top});
  }
  return {size.width + margin.horizontal(), size.height + margin.vertical()};
}

}  // namespace plannora::ui
