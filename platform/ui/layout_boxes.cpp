/*
 * Lays out boxes that hold at most one child and describes the same boxes as CSS. The
 * performLayout methods turn the incoming constraints into constraints for the child, lay it out
 * and derive the box's size from the result, except that a fixed ratio settles the size first.
 * Where a child is aligned, its offset comes last, since it depends on both sizes.
 */
#include "platform/ui/layout_boxes.h"

#include "platform/ui/css.h"

namespace plannora::ui {

Size layoutOnlyChild(RenderElement& self, const BoxConstraints& c, Offset at) {
  auto children = self.renderChildren();
  if (children.empty()) return c.smallest();
  Size s = children.front()->layout(c);
  children.front()->setOffset(at);
  return s;
}

void Padding::describe(NodeDescription& d) const {
  d.css("padding", css::insets(padding));
  d.childFills();
}

// Padding comes off before the child is laid out and is added back after: 10 on each side of an 80
// wide child asks for 100, which c may still change.
Size Padding::performLayout(RenderElement& self, const BoxConstraints& c) const {
  Size inner = layoutOnlyChild(self, c.deflate(padding), {padding.left, padding.top});
  return c.constrain({inner.width + padding.horizontal(), inner.height + padding.vertical()});
}

void SizedBox::describe(NodeDescription& d) const {
  // CSS has no infinite length, so kInfinity becomes 100%.
  auto len = [](double v) { return std::isfinite(v) ? css::px(v) : std::string("100%"); };
  if (width) d.css("width", len(*width));
  if (height) d.css("height", len(*height));
  d.css("flex-shrink", "0");
  d.childFills();
}

Size SizedBox::performLayout(RenderElement& self, const BoxConstraints& c) const {
  // NAN stands for a side that was not given.
  BoxConstraints inner = c.tighten(width.value_or(NAN), height.value_or(NAN));
  auto children = self.renderChildren();
  // With no child to follow, an absent side asks for 0 and ends at the smallest size inner allows.
  if (children.empty()) return inner.constrain({width.value_or(0), height.value_or(0)});
  return inner.constrain(layoutOnlyChild(self, inner));
}

void ConstrainedBox::describe(NodeDescription& d) const {
  if (constraints.minWidth > 0) d.css("min-width", css::px(constraints.minWidth));
  if (constraints.hasBoundedWidth()) d.css("max-width", css::px(constraints.maxWidth));
  if (constraints.minHeight > 0) d.css("min-height", css::px(constraints.minHeight));
  if (constraints.hasBoundedHeight()) d.css("max-height", css::px(constraints.maxHeight));
  d.childFills();
}

Size ConstrainedBox::performLayout(RenderElement& self, const BoxConstraints& c) const {
  // The parent's limits win over the box's own: own limits of 50 to 500 under a parent's 0 to 300
  // become 50 to 300.
  BoxConstraints inner{c.constrainWidth(constraints.minWidth), c.constrainWidth(constraints.maxWidth),
                       c.constrainHeight(constraints.minHeight), c.constrainHeight(constraints.maxHeight)};
  return inner.constrain(layoutOnlyChild(self, inner));
}

namespace {
// Flexbox has three positions here, so the value is snapped: 0.3 and 0.5 give center, 0.6 gives
// flex-end.
std::string flexAlign(double v) { return v < -0.5 ? "flex-start" : v > 0.5 ? "flex-end" : "center"; }
}  // namespace

void Align::describe(NodeDescription& d) const {
  d.css("display", "flex");
  d.css("justify-content", flexAlign(alignment.x));
  d.css("align-items", flexAlign(alignment.y));
  if (!widthFactor) d.css("width", "100%");
  if (!heightFactor) d.css("height", "100%");
}

Size Align::performLayout(RenderElement& self, const BoxConstraints& c) const {
  auto children = self.renderChildren();
  Size child = children.empty() ? Size{} : children.front()->layout(c.loosen());
  // A factor or an unbounded side sizes from the child: 50 wide with factor 2 gives 100, without a
  // factor 50. Otherwise the box takes all of maxWidth.
  double w = widthFactor || !c.hasBoundedWidth() ? child.width * widthFactor.value_or(1) : c.maxWidth;
  double h = heightFactor || !c.hasBoundedHeight() ? child.height * heightFactor.value_or(1) : c.maxHeight;
  Size size = c.constrain({w, h});
  if (!children.empty()) children.front()->setOffset(alignment.inscribe(size, child));
  return size;
}

void FittedBox::describe(NodeDescription& d) const {
  d.css("display", "flex");
  d.css("justify-content", flexAlign(alignment.x));
  d.css("align-items", flexAlign(alignment.y));
  d.css("overflow", "hidden");
  // Sent as the enumerator's position (contain is 1), so reordering BoxFit changes the output.
  d.prop("fit", std::to_string(static_cast<int>(fit)));
}

Size FittedBox::performLayout(RenderElement& self, const BoxConstraints& c) const {
  auto children = self.renderChildren();
  if (children.empty()) return c.smallest();
  // Measured free of c, so the child can come out larger than the box; fit plays no part in the
  // sizes here.
  Size child = children.front()->layout(BoxConstraints{});
  Size size = c.constrain(child);
  children.front()->setOffset(alignment.inscribe(size, child));
  return size;
}

void IntrinsicHeight::describe(NodeDescription& d) const {
  d.childFills();
  d.css("height", "max-content");
}

Size IntrinsicHeight::performLayout(RenderElement& self, const BoxConstraints& c) const {
  auto children = self.renderChildren();
  if (children.empty()) return c.smallest();
  // Measure the natural height first, then lay out again with that height fixed, so
  // stretching children in a row all get the tallest child's height.
  Size natural = children.front()->layout(BoxConstraints{c.minWidth, c.maxWidth, 0, kInfinity});
  // A natural height of 120 under a maximum of 100 gives 100; the second layout's size is the one
  // returned.
  double h = c.constrainHeight(natural.height);
  return children.front()->layout(BoxConstraints{c.minWidth, c.maxWidth, h, h});
}

void IntrinsicWidth::describe(NodeDescription& d) const {
  d.childFills();
  d.css("width", "max-content");
  d.css("max-width", "100%");
}

Size IntrinsicWidth::performLayout(RenderElement& self, const BoxConstraints& c) const {
  auto children = self.renderChildren();
  if (children.empty()) return c.smallest();
  // Measure the natural width first, then lay out again with that width fixed, so children
  // that stretch across (a menu's rows) all get the widest child's width.
  Size natural = children.front()->layout(BoxConstraints{0, kInfinity, c.minHeight, c.maxHeight});
  double w = c.constrainWidth(natural.width);
  return children.front()->layout(BoxConstraints{w, w, c.minHeight, c.maxHeight});
}

void AspectRatio::describe(NodeDescription& d) const {
  d.css("aspect-ratio", css::num(aspectRatio));
  d.css("width", "100%");
}

Size AspectRatio::performLayout(RenderElement& self, const BoxConstraints& c) const {
  // With a ratio of 2, a bounded width of 400 gives a height of 200; when width is unbounded, a
  // maximum height of 100 gives a width of 200.
  double w = c.hasBoundedWidth() ? c.maxWidth : c.maxHeight * aspectRatio;
  Size size = c.constrain({w, w / aspectRatio});
  layoutOnlyChild(self, BoxConstraints::tight(size));
  return size;
}

}  // namespace plannora::ui
