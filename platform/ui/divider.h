// Divider and VerticalDivider: a thin line in the middle of a strip. Threading: UI loop only.
#pragma once

#include <optional>

#include "platform/ui/color.h"
#include "platform/ui/render_element.h"

namespace plannora::ui {

struct Divider {
  Key key;
  double height = 16;     // the strip
  double thickness = 1;   // the line
  double indent = 0, endIndent = 0;
  std::optional<Color> color;
  void describe(NodeDescription& d) const;
  Size performLayout(RenderElement& self, const BoxConstraints& c) const;
};

struct VerticalDivider {
  Key key;
  double width = 16;
  double thickness = 1;
  double indent = 0, endIndent = 0;
  std::optional<Color> color;
  void describe(NodeDescription& d) const;
  Size performLayout(RenderElement& self, const BoxConstraints& c) const;
};

}  // namespace plannora::ui
