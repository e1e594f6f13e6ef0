/*
 * Expresses one set of layout rules twice: as CSS flexbox properties, and as a computed layout
 * with sizes and offsets. A change to alignment, spacing or flex in one therefore usually needs
 * its match in the other. The computed layout measures the fixed children first, shares what is
 * left among the flexible ones, then settles its own size and places them all.
 */
#include "platform/ui/flex.h"

#include "platform/ui/css.h"
#include "platform/ui/layout_boxes.h"

namespace plannora::ui {

namespace {

const char* justify(MainAxisAlignment a) {
  switch (a) {
    case MainAxisAlignment::start: return "flex-start";
    case MainAxisAlignment::end: return "flex-end";
    case MainAxisAlignment::center: return "center";
    case MainAxisAlignment::spaceBetween: return "space-between";
    case MainAxisAlignment::spaceAround: return "space-around";
    case MainAxisAlignment::spaceEvenly: return "space-evenly";
  }
  return "flex-start";
}

const char* alignItems(CrossAxisAlignment a) {
  switch (a) {
    case CrossAxisAlignment::start: return "flex-start";
    case CrossAxisAlignment::end: return "flex-end";
    case CrossAxisAlignment::center: return "center";
    case CrossAxisAlignment::stretch: return "stretch";
    case CrossAxisAlignment::baseline: return "baseline";
  }
  return "center";
}

double mainOf(Axis axis, Size s) { return axis == Axis::horizontal ? s.width : s.height; }
double crossOf(Axis axis, Size s) { return axis == Axis::horizontal ? s.height : s.width; }

}  // namespace

void Flex::describe(NodeDescription& d) const {
  d.css("display", "flex");
  d.css("flex-direction", direction == Axis::horizontal ? "row" : "column");
  if (mainAxisAlignment != MainAxisAlignment::start) d.css("justify-content", justify(mainAxisAlignment));
  d.css("align-items", alignItems(crossAxisAlignment));
  if (spacing > 0) d.css("gap", css::px(spacing));
  if (mainAxisSize == MainAxisSize::max) d.css(direction == Axis::horizontal ? "width" : "height", "100%");
}

void Flex::describeChild(NodeDescription& child) const {
  // Fixed children keep their size, as in the nominal layout; flexible ones say their own.
  if (!child.hasCss("flex")) child.setCss("flex-shrink", "0");
  // A column's children are never wider than the column (the nominal layout's loose cross
  // axis). Unstretched, a flex item in CSS takes its content's width instead, so a one-line
  // text would run past the column rather than end in its ellipsis.
  if (direction == Axis::vertical && crossAxisAlignment != CrossAxisAlignment::stretch && !child.hasCss("max-width"))
    child.css("max-width", "100%");
}

Size Flex::performLayout(RenderElement& self, const BoxConstraints& c) const {
  const bool horizontal = direction == Axis::horizontal;
  const double maxMain = horizontal ? c.maxWidth : c.maxHeight;
  const double maxCross = horizontal ? c.maxHeight : c.maxWidth;
  // Stretching needs a finite cross size; with an unbounded one the children would be given an
  // infinite minimum.
  const bool stretch = crossAxisAlignment == CrossAxisAlignment::stretch && maxCross < kInfinity;
  auto children = self.renderChildren();

  auto childConstraints = [&](double minMain, double maxMainChild) {
    double minCross = stretch ? maxCross : 0;
    return horizontal ? BoxConstraints{minMain, maxMainChild, minCross, maxCross}
                      : BoxConstraints{minCross, maxCross, minMain, maxMainChild};
  };

  double allocated = 0, crossSize = 0;
  int totalFlex = 0;
  std::vector<Size> sizes(children.size());
  for (std::size_t i = 0; i < children.size(); ++i) {
    if (const Flexible* f = children[i]->widget().as<Flexible>(); f && f->flex > 0) {
      totalFlex += f->flex;
      continue;
    }
    sizes[i] = children[i]->layout(childConstraints(0, kInfinity));
    allocated += mainOf(direction, sizes[i]);
    crossSize = std::max(crossSize, crossOf(direction, sizes[i]));
  }
  // Three children at spacing 8 give 16. The empty case is split off because size() - 1 would wrap
  // round from an unsigned zero.
  const double gaps = children.empty() ? 0 : spacing * static_cast<double>(children.size() - 1);
  allocated += gaps;
  if (totalFlex > 0) {
    // With 300 available and 100 allocated, children of flex 1 and 3 get 50 and 150. An unbounded
    // main axis has nothing to share, so flexible children then get a maximum of 0.
    double free = maxMain < kInfinity ? std::max(0.0, maxMain - allocated) : 0;
    for (std::size_t i = 0; i < children.size(); ++i) {
      const Flexible* f = children[i]->widget().as<Flexible>();
      if (!f || f->flex <= 0) continue;
      double share = free * f->flex / totalFlex;
      // A loose child may use less than its share. The rest is not offered to the other children;
      // if the main size stays at its maximum, it becomes free space for the alignment below.
      sizes[i] = children[i]->layout(childConstraints(f->fit == FlexFit::tight ? share : 0, share));
      allocated += mainOf(direction, sizes[i]);
      crossSize = std::max(crossSize, crossOf(direction, sizes[i]));
    }
  }

  double mainSize = mainAxisSize == MainAxisSize::max && maxMain < kInfinity ? maxMain : allocated;
  mainSize = horizontal ? c.constrainWidth(mainSize) : c.constrainHeight(mainSize);
  crossSize = horizontal ? c.constrainHeight(stretch ? maxCross : crossSize) : c.constrainWidth(stretch ? maxCross : crossSize);

  // Children that overflow leave 0 here, so they start at the leading edge and run past the end.
  double free = std::max(0.0, mainSize - allocated);
  double lead = 0, between = spacing;
  const double n = static_cast<double>(children.size());
  // With 60 free and three children, on top of the spacing: spaceBetween adds 30 between them,
  // spaceAround leads with 10 and adds 20, and spaceEvenly leads with 15 and adds 15. A single
  // child under spaceBetween stays at the start.
  switch (mainAxisAlignment) {
    case MainAxisAlignment::start: break;
    case MainAxisAlignment::end: lead = free; break;
    case MainAxisAlignment::center: lead = free / 2; break;
    case MainAxisAlignment::spaceBetween: between += n > 1 ? free / (n - 1) : 0; break;
    case MainAxisAlignment::spaceAround: lead = n > 0 ? free / n / 2 : 0; between += n > 0 ? free / n : 0; break;
    case MainAxisAlignment::spaceEvenly: lead = free / (n + 1); between += free / (n + 1); break;
  }
  double pos = lead;
  for (std::size_t i = 0; i < children.size(); ++i) {
    double childCross = crossOf(direction, sizes[i]);
    double crossPos = 0;
    if (crossAxisAlignment == CrossAxisAlignment::center) crossPos = (crossSize - childCross) / 2;
    else if (crossAxisAlignment == CrossAxisAlignment::end) crossPos = crossSize - childCross;
    children[i]->setOffset(horizontal ? Offset{pos, crossPos} : Offset{crossPos, pos});
    pos += mainOf(direction, sizes[i]) + between;
  }
  return horizontal ? Size{mainSize, crossSize} : Size{crossSize, mainSize};
}

void Flexible::describe(NodeDescription& d) const {
  // A basis of 0 sizes a tight child by its share alone; auto starts a loose one from the size of
  // its content.
  d.css("flex", fit == FlexFit::tight ? std::to_string(flex) + " 1 0" : std::to_string(flex) + " 1 auto");
  // By default a CSS flex item does not shrink below its content; a minimum of 0 lets it go down
  // to its share.
  d.css("min-width", "0");
  d.css("min-height", "0");
  if (fit == FlexFit::tight) {
    d.childFills();
  } else {
    // The box may grow to the share while the child inside keeps its own size at the start corner.
    d.css("display", "flex");
    d.css("flex-direction", "column");
    d.css("align-items", "flex-start");
  }
  d.prop("flex", std::to_string(flex));
}

// Takes its whole share, which is nothing where the main axis is unbounded.
Widget Spacer::build(BuildContext&) const { return Flexible{{}, flex, FlexFit::tight, SizedBox{}}; }

}  // namespace plannora::ui
