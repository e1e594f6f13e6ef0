// Container: a box with optional size, margin, padding, alignment and decoration around one
// child. Without a child (or with an alignment) it is as large as allowed; otherwise it hugs
// the child plus padding. `color` is shorthand for a decoration with only a colour.
// Threading: UI loop only.
#pragma once

#include <optional>

#include "platform/ui/box_decoration.h"
#include "platform/ui/render_element.h"
#include "platform/ui/stack.h"

namespace plannora::ui {

struct Container {
  Key key;
  std::optional<Alignment> alignment;
  EdgeInsets padding;
  std::optional<Color> color;
  std::optional<BoxDecoration> decoration;
  std::optional<double> width;
  std::optional<double> height;
  std::optional<BoxConstraints> constraints;
  EdgeInsets margin;
  Clip clipBehavior = Clip::none;
  Widget child;

  // The decoration as drawn (colour folded in).
  BoxDecoration effectiveDecoration() const;
  HitRule hitRule() const { return color || decoration ? HitRule::self : HitRule::deferToChildren; }
  void describe(NodeDescription& d) const;
  Size performLayout(RenderElement& self, const BoxConstraints& c) const;
};

// Just a decoration around a child (no sizing of its own).
struct DecoratedBox {
  Key key;
  BoxDecoration decoration;
  Widget child;
  Widget build(BuildContext&) const { return Container{.decoration = decoration, .child = child}; }
};

}  // namespace plannora::ui
