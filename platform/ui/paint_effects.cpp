/*
 * Turns wrapper widgets into CSS on their node, each describe first calling childFills through
 * column. FractionalTranslation and Offstage also take part in the nominal layout, shifting the
 * child or giving up its space there too. Visibility chooses between the child, a hidden Offstage
 * and a replacement, and isOnstage looks for a hidden Offstage from an element up to the root.
 */
#include "platform/ui/paint_effects.h"

#include <numbers>

#include "platform/ui/css.h"
#include "platform/ui/layout_boxes.h"

namespace plannora::ui {

namespace {
void column(NodeDescription& d) { d.childFills(); }
}  // namespace

void Opacity::describe(NodeDescription& d) const {
  column(d);
  d.css("opacity", css::num(opacity));
  d.prop("opacity", css::num(opacity));
}

void Transform::describe(NodeDescription& d) const {
  column(d);
  std::string t;
  // CSS applies the list from right to left: the child is scaled, then rotated, then moved, so the
  // translation stays in unrotated pixels.
  if (translation.dx != 0 || translation.dy != 0)
    t += "translate(" + css::px(translation.dx) + "," + css::px(translation.dy) + ") ";
  if (rotation != 0) t += "rotate(" + css::num(rotation * 180 / std::numbers::pi) + "deg) ";
  if (scale != 1) t += "scale(" + css::num(scale) + ") ";
  if (!t.empty()) {
    t.pop_back();
    d.css("transform", t);
    // Alignment runs from -1 to 1, so the centre, 0, becomes 50% and -1 becomes 0%.
    d.css("transform-origin", css::num((alignment.x + 1) * 50) + "% " + css::num((alignment.y + 1) * 50) + "%");
  }
}

void FractionalTranslation::describe(NodeDescription& d) const {
  column(d);
  if (translation.dx != 0 || translation.dy != 0)
    d.css("transform", "translate(" + css::num(translation.dx * 100) + "%," + css::num(translation.dy * 100) + "%)");
}

Size FractionalTranslation::performLayout(RenderElement& self, const BoxConstraints& c) const {
  Size s = layoutOnlyChild(self, c);
  auto children = self.renderChildren();
  // The child must be laid out first, as the size gives the offset: a width of 200 with dx 0.5
  // moves it 100.
  if (!children.empty()) children.front()->setOffset({s.width * translation.dx, s.height * translation.dy});
  return s;
}

void ClipRect::describe(NodeDescription& d) const {
  column(d);
  d.css("overflow", "hidden");
}

void ClipRRect::describe(NodeDescription& d) const {
  column(d);
  d.css("overflow", "hidden");
  d.css("border-radius", borderRadius.css());
}

void ClipOval::describe(NodeDescription& d) const {
  column(d);
  d.css("overflow", "hidden");
  d.css("border-radius", "50%");
}

void Offstage::describe(NodeDescription& d) const {
  column(d);
  // Paints as one layer: a pinned header inside (sticky, z-index 2) stays below the pages and
  // sheets the overlay lays over this one.
  d.css("isolation", "isolate");
  if (offstage) {
    d.css("display", "none");
    // A covered page or another tab: nothing in it may be reached or read, whatever a page
    // style or an assistive technology makes of the hidden box.
    d.attr("inert", "");
    d.attr("aria-hidden", "true");
  }
}

Size Offstage::performLayout(RenderElement& self, const BoxConstraints& c) const {
  Size s = layoutOnlyChild(self, c);
  // The child is laid out even while hidden, but the parent sees the least size the constraints
  // allow.
  return offstage ? c.smallest() : s;
}

bool isOnstage(const Element& element) {
  for (const Element* e = &element; e; e = e->parent())
    if (const Offstage* o = e->widget().as<Offstage>(); o && o->offstage) return false;
  return true;
}

Widget Visibility::build(BuildContext&) const {
  if (visible) return child;
  // maintainState wins over replacement, which is then not shown.
  if (maintainState) return Offstage{.offstage = true, .child = child};
  return replacement ? replacement : Widget(SizedBox::shrink());
}

}  // namespace plannora::ui
