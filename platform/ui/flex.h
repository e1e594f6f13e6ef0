// Row and Column: children along one axis, with flexible children sharing the free space.
//
// Layout rules (nominal): fixed children get an unbounded main axis and a loose cross axis
// (tight when stretching); Expanded/Flexible children then share what is left by flex; the
// main size is the maximum (when bounded) or the sum of the children (MainAxisSize::min);
// `spacing` is added between children.
// Threading: UI loop only.
#pragma once

#include <vector>

#include "platform/ui/render_element.h"

namespace plannora::ui {

enum class MainAxisAlignment { start, end, center, spaceBetween, spaceAround, spaceEvenly };
enum class CrossAxisAlignment { start, end, center, stretch, baseline };
enum class MainAxisSize { min, max };

struct Flex {
  Key key;
  Axis direction = Axis::vertical;
  MainAxisAlignment mainAxisAlignment = MainAxisAlignment::start;
  MainAxisSize mainAxisSize = MainAxisSize::max;
  CrossAxisAlignment crossAxisAlignment = CrossAxisAlignment::center;
  double spacing = 0;
  std::vector<Widget> children;

  void describe(NodeDescription& d) const;
  void describeChild(NodeDescription& child) const;
  Size performLayout(RenderElement& self, const BoxConstraints& c) const;
};

struct Row {
  Key key;
  MainAxisAlignment mainAxisAlignment = MainAxisAlignment::start;
  MainAxisSize mainAxisSize = MainAxisSize::max;
  CrossAxisAlignment crossAxisAlignment = CrossAxisAlignment::center;
  double spacing = 0;
  std::vector<Widget> children;
  Widget build(BuildContext&) const {
    return Flex{{}, Axis::horizontal, mainAxisAlignment, mainAxisSize, crossAxisAlignment, spacing, children};
  }
};

struct Column {
  Key key;
  MainAxisAlignment mainAxisAlignment = MainAxisAlignment::start;
  MainAxisSize mainAxisSize = MainAxisSize::max;
  CrossAxisAlignment crossAxisAlignment = CrossAxisAlignment::center;
  double spacing = 0;
  std::vector<Widget> children;
  Widget build(BuildContext&) const {
    return Flex{{}, Axis::vertical, mainAxisAlignment, mainAxisSize, crossAxisAlignment, spacing, children};
  }
};

enum class FlexFit { tight, loose };

// A child of a Row/Column that takes a share of the free space (tight: fills it).
struct Flexible {
  Key key;
  int flex = 1;
  FlexFit fit = FlexFit::loose;
  Widget child;
  void describe(NodeDescription& d) const;
};

struct Expanded {
  Key key;
  int flex = 1;
  Widget child;
  Widget build(BuildContext&) const { return Flexible{{}, flex, FlexFit::tight, child}; }
};

// Empty flexible space.
struct Spacer {
  Key key;
  int flex = 1;
  Widget build(BuildContext&) const;
};

}  // namespace plannora::ui
