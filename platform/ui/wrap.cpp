/*
 * Lays children out in runs and describes the arrangement as a wrapping CSS flexbox. performLayout
 * makes one pass, placing each child as soon as it is measured; describe maps direction, spacing
 * and alignment to styles.
 */
#include "platform/ui/wrap.h"

#include "platform/ui/css.h"

namespace plannora::ui {

void Wrap::describe(NodeDescription& d) const {
  d.css("display", "flex");
  d.css("flex-wrap", "wrap");
  d.css("flex-direction", direction == Axis::horizontal ? "row" : "column");
  // CSS gap takes the row gap first, then the column gap. The runs of a horizontal wrap stack as
  // rows, so runSpacing leads there.
  if (spacing > 0 || runSpacing > 0)
    d.css("gap", direction == Axis::horizontal ? css::px(runSpacing) + " " + css::px(spacing)
                                               : css::px(spacing) + " " + css::px(runSpacing));
  // Indexed by WrapAlignment, so the order must match the enum.
  static const char* justify[] = {"flex-start", "flex-end", "center", "space-between", "space-around", "space-evenly"};
  if (alignment != WrapAlignment::start) d.css("justify-content", justify[static_cast<int>(alignment)]);
}

Size Wrap::performLayout(RenderElement& self, const BoxConstraints& c) const {
  const bool horizontal = direction == Axis::horizontal;
  const double maxMain = horizontal ? c.maxWidth : c.maxHeight;
  BoxConstraints childC = horizontal ? BoxConstraints{0, c.maxWidth, 0, kInfinity} : BoxConstraints{0, kInfinity, 0, c.maxHeight};
  double runMain = 0, runCross = 0, crossPos = 0, widest = 0;
  bool runEmpty = true;
  for (RenderElement* child : self.renderChildren()) {
    Size s = child->layout(childC);
    double m = horizontal ? s.width : s.height, x = horizontal ? s.height : s.width;
    // With maxMain 100, spacing 10 and children 40, 40 and 30 wide, the third needs 90 + 10 + 30 =
    // 130 and starts a new run. The runEmpty test lets a run's first child stay whatever its size.
    if (!runEmpty && runMain + spacing + m > maxMain) {
      crossPos += runCross + runSpacing;
      runMain = 0;
      runCross = 0;
      runEmpty = true;
    }
    double at = runEmpty ? 0 : runMain + spacing;
    child->setOffset(horizontal ? Offset{at, crossPos} : Offset{crossPos, at});
    runMain = at + m;
    runCross = std::max(runCross, x);
    widest = std::max(widest, runMain);
    runEmpty = false;
  }
  double cross = crossPos + runCross;
  return c.constrain(horizontal ? Size{widest, cross} : Size{cross, widest});
}

}  // namespace plannora::ui
