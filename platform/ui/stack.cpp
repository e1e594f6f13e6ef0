#include "platform/ui/stack.h"

#include <algorithm>

#include "platform/ui/css.h"

namespace plannora::ui {

void Stack::describe(NodeDescription& d) const {
  // A one-cell grid: every child shares the cell, so the stack takes the largest child's size.
  d.css("display", "grid");
  d.css("position", "relative");
  d.css("grid-template", "1fr / 1fr");
  if (fit == StackFit::expand) {
    d.css("width", "100%");
    d.css("height", "100%");
  }
  if (clipBehavior != Clip::none) d.css("overflow", "hidden");
  d.attr("data-stack", "1");
}

void Stack::describeChild(NodeDescription& child) const {
  // Every child shares the one cell (positioned ones are taken out of the flow anyway).
  child.css("grid-area", "1 / 1");
  static const char* places[] = {"start", "center", "end"};
  auto place = [](double v) { return v < -0.5 ? 0 : v > 0.5 ? 2 : 1; };
  child.css("justify-self", places[place(alignment.x)]);
  child.css("align-self", places[place(alignment.y)]);
  if (fit == StackFit::expand) {
    child.css("justify-self", "stretch");
    child.css("align-self", "stretch");
  }
  // A child positioned by two opposite edges spans between them (Positioned::fill): an
  // absolutely placed box aligned to the start would shrink to its content instead.
  if (child.hasCss("left") && child.hasCss("right") && !child.hasCss("width")) child.setCss("justify-self", "stretch");
  if (child.hasCss("top") && child.hasCss("bottom") && !child.hasCss("height")) child.setCss("align-self", "stretch");
  // Later children paint above earlier ones, as in the toolkit: in CSS an earlier child's
  // positioned content would paint above a later plain child (a page's content above a dialog
  // and catching its taps), so plain children are positioned too, which keeps the child order.
  const bool positioned = std::any_of(child.style.begin(), child.style.end(),
                                      [](const auto& declaration) { return declaration.first == "position"; });
  if (!positioned) child.css("position", "relative");
}

Size Stack::performLayout(RenderElement& self, const BoxConstraints& c) const {
  auto children = self.renderChildren();
  BoxConstraints inner = fit == StackFit::expand ? BoxConstraints::tight(c.biggest())
                         : fit == StackFit::loose ? c.loosen()
                                                  : c;
  Size size = fit == StackFit::expand ? c.biggest() : Size{};
  bool anyPlain = false;
  for (RenderElement* child : children) {
    if (child->widget().is<Positioned>()) continue;
    Size s = child->layout(inner);
    anyPlain = true;
    size = {std::max(size.width, s.width), std::max(size.height, s.height)};
  }
  if (!anyPlain && fit != StackFit::expand) size = c.biggest();
  size = c.constrain(size);
  for (RenderElement* child : children) {
    const Positioned* p = child->widget().as<Positioned>();
    if (!p) {
      child->setOffset(alignment.inscribe(size, child->layoutSize()));
      continue;
    }
    BoxConstraints pc;
    if (p->width) pc.minWidth = pc.maxWidth = *p->width;
    else if (p->left && p->right) pc.minWidth = pc.maxWidth = std::max(0.0, size.width - *p->left - *p->right);
    if (p->height) pc.minHeight = pc.maxHeight = *p->height;
    else if (p->top && p->bottom) pc.minHeight = pc.maxHeight = std::max(0.0, size.height - *p->top - *p->bottom);
    Size s = child->layout(pc);
    double x = p->left ? *p->left : p->right ? size.width - *p->right - s.width : alignment.inscribe(size, s).dx;
    double y = p->top ? *p->top : p->bottom ? size.height - *p->bottom - s.height : alignment.inscribe(size, s).dy;
    child->setOffset({x, y});
  }
  return size;
}

void Positioned::describe(NodeDescription& d) const {
  d.css("position", "absolute");
  if (left) d.css("left", css::px(*left));
  if (top) d.css("top", css::px(*top));
  if (right) d.css("right", css::px(*right));
  if (bottom) d.css("bottom", css::px(*bottom));
  if (width) d.css("width", css::px(*width));
  if (height) d.css("height", css::px(*height));
  d.childFills();
}

}  // namespace plannora::ui
