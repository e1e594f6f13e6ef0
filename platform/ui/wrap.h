// Wrap: children in runs along one axis, starting a new run when the next child does not fit
// (chips, tags). Threading: UI loop only.
#pragma once

#include <vector>

#include "platform/ui/render_element.h"

namespace plannora::ui {

enum class WrapAlignment { start, end, center, spaceBetween, spaceAround, spaceEvenly };

struct Wrap {
  Key key;
  Axis direction = Axis::horizontal;
  WrapAlignment alignment = WrapAlignment::start;
  double spacing = 0;     // between children in a run
  double runSpacing = 0;  // between runs
  std::vector<Widget> children;
  void describe(NodeDescription& d) const;
  Size performLayout(RenderElement& self, const BoxConstraints& c) const;
};

}  // namespace plannora::ui
