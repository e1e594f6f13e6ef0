// Single-child layout primitives: padding, fixed or limited sizes, alignment, scaling and
// intrinsic height and width. Threading: UI loop only.
#pragma once

#include <optional>

#include "platform/ui/render_element.h"

namespace plannora::ui {

// Lays out the only child (if any) with the given constraints; the child's size, or the
// smallest allowed size without a child.
Size layoutOnlyChild(RenderElement& self, const BoxConstraints& c, Offset at = {});

struct Padding {
  Key key;
  EdgeInsets padding;
  Widget child;
  void describe(NodeDescription& d) const;
  Size performLayout(RenderElement& self, const BoxConstraints& c) const;
};

// A box of the given width and/or height (kInfinity: as large as allowed); absent sides
// follow the child.
struct SizedBox {
  Key key;
  std::optional<double> width;
  std::optional<double> height;
  Widget child;
  static SizedBox expand(Widget child = {}) { return {.width = kInfinity, .height = kInfinity, .child = child}; }
  static SizedBox shrink() { return {.width = 0, .height = 0}; }
  void describe(NodeDescription& d) const;
  Size performLayout(RenderElement& self, const BoxConstraints& c) const;
};

struct ConstrainedBox {
  Key key;
  BoxConstraints constraints;
  Widget child;
  void describe(NodeDescription& d) const;
  Size performLayout(RenderElement& self, const BoxConstraints& c) const;
};

// Places the child at `alignment` within itself; as large as allowed unless a size factor
// makes it the child's size times the factor.
struct Align {
  Key key;
  Alignment alignment = Alignment::center();
  std::optional<double> widthFactor;
  std::optional<double> heightFactor;
  Widget child;
  void describe(NodeDescription& d) const;
  Size performLayout(RenderElement& self, const BoxConstraints& c) const;
};

struct Center {
  Key key;
  std::optional<double> widthFactor;
  std::optional<double> heightFactor;
  Widget child;
  Widget build(BuildContext&) const { return Align{{}, Alignment::center(), widthFactor, heightFactor, child}; }
};

enum class BoxFit { fill, contain, cover, fitWidth, fitHeight, none, scaleDown };

// Scales the child to fit (the nominal layout keeps the child's own size inside the box).
struct FittedBox {
  Key key;
  BoxFit fit = BoxFit::contain;
  Alignment alignment = Alignment::center();
  Widget child;
  void describe(NodeDescription& d) const;
  Size performLayout(RenderElement& self, const BoxConstraints& c) const;
};

// Sizes its child to the child's natural height (rows of equal-height cells).
struct IntrinsicHeight {
  Key key;
  Widget child;
  void describe(NodeDescription& d) const;
  Size performLayout(RenderElement& self, const BoxConstraints& c) const;
};

// Sizes its child to the child's natural width (a menu as wide as its widest item), within
// the width allowed.
struct IntrinsicWidth {
  Key key;
  Widget child;
  void describe(NodeDescription& d) const;
  Size performLayout(RenderElement& self, const BoxConstraints& c) const;
};

struct AspectRatio {
  Key key;
  double aspectRatio = 1;  // width / height
  Widget child;
  void describe(NodeDescription& d) const;
  Size performLayout(RenderElement& self, const BoxConstraints& c) const;
};

}  // namespace plannora::ui
