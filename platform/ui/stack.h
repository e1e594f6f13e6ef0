// Stack: children on top of each other (later on top). Non-positioned children are placed by
// `alignment`; Positioned children by their edges. The stack is as large as its largest
// non-positioned child (or as large as allowed with StackFit::expand).
// Threading: UI loop only.
#pragma once

#include <optional>
#include <vector>

#include "platform/ui/render_element.h"

namespace plannora::ui {

enum class StackFit { loose, expand, passthrough };
enum class Clip { none, hardEdge, antiAlias, antiAliasWithSaveLayer };

struct Stack {
  Key key;
  Alignment alignment = Alignment::topLeft();
  StackFit fit = StackFit::loose;
  Clip clipBehavior = Clip::hardEdge;
  std::vector<Widget> children;
  void describe(NodeDescription& d) const;
  void describeChild(NodeDescription& child) const;
  Size performLayout(RenderElement& self, const BoxConstraints& c) const;
};

struct Positioned {
  Key key;
  std::optional<double> left, top, right, bottom, width, height;
  Widget child;
  static Positioned fill(Widget child) { return {.left = 0, .top = 0, .right = 0, .bottom = 0, .child = child}; }
  void describe(NodeDescription& d) const;
};

}  // namespace plannora::ui
