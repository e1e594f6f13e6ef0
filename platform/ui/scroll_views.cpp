/*
 * Turns the scroll view descriptions into a Scrollable around ordinary boxes: lists become a
 * Column or Row, grids a GridBox, and pinned headers a PinnedBox. Slivers are plain widgets handed
 * to the Scrollable as its children. Where a builder is given, items() calls it for the whole
 * count during build, so items off the screen are built too. GridBox places its cells itself in
 * performLayout and also describes itself as a CSS grid.
 */
#include "platform/ui/scroll_views.h"

#include "platform/ui/container.h"
#include "platform/ui/css.h"
#include "platform/ui/flex.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/media_query.h"
#include "platform/ui/stack.h"

namespace plannora::ui {

namespace {

// Collects the children of a list or grid. A builder takes precedence over the fixed children, and
// without one the count is ignored. Three items with a separator give item 0, separator 0, item 1,
// separator 1, item 2.
std::vector<Widget> items(BuildContext& context, int count, const IndexedWidgetBuilder& builder,
                          const IndexedWidgetBuilder& separator, const std::vector<Widget>& children) {
  if (!builder) return children;
  std::vector<Widget> out;
  out.reserve(static_cast<std::size_t>(separator ? count * 2 : count));
  for (int i = 0; i < count; ++i) {
    // A builder may return an empty Widget to leave a place out; the separator for that index is
    // still asked for.
    if (Widget w = builder(context, i)) out.push_back(w);
    if (separator && i + 1 < count)
      if (Widget s = separator(context, i)) out.push_back(s);
  }
  return out;
}

// Zero padding adds no box, which keeps the tree one level shallower.
Widget padded(const EdgeInsets& padding, Widget child) {
  if (padding == EdgeInsets{}) return child;
  return Padding{.padding = padding, .child = child};
}

}  // namespace

Widget SingleChildScrollView::build(BuildContext&) const {
  return Scrollable{                    .axis = scrollDirection,
                    .controller = controller,
                    .physics = physics,
                    .children = {padded(padding, child)}};
}

Widget ListView::build(BuildContext& context) const {
  std::vector<Widget> list = items(context, itemCount, itemBuilder, separatorBuilder, children);
  // The separators are already in the list here, so they get the fixed extent as well: three items
  // and two separators at 40 take 200.
  if (itemExtent) {
    for (Widget& w : list)
      w = scrollDirection == Axis::vertical ? Widget(SizedBox{.height = *itemExtent, .child = w})
                                            : Widget(SizedBox{.width = *itemExtent, .child = w});
  }
  // The minimum main size makes the body as long as its items together, while stretch gives them
  // the full size across the scroll direction.
  Widget body = scrollDirection == Axis::vertical
                    ? Widget(Column{.mainAxisSize = MainAxisSize::min,
                                    .crossAxisAlignment = CrossAxisAlignment::stretch,
                                    .children = std::move(list)})
                    : Widget(Row{.mainAxisSize = MainAxisSize::min,
                                 .crossAxisAlignment = CrossAxisAlignment::stretch,
                                 .children = std::move(list)});
  return Scrollable{                    .axis = scrollDirection,
                    .controller = controller,
                    .physics = physics,
                    .shrinkWrap = shrinkWrap,
                    .children = {padded(padding, body)}};
}

void GridBox::describe(NodeDescription& d) const {
  d.css("display", "grid");
  // The 0 in minmax lets a column become narrower than its content, so the columns stay equally
  // wide.
  d.css("grid-template-columns", "repeat(" + std::to_string(gridDelegate.crossAxisCount) + ", minmax(0, 1fr))");
  if (gridDelegate.mainAxisSpacing > 0) d.css("row-gap", css::px(gridDelegate.mainAxisSpacing));
  if (gridDelegate.crossAxisSpacing > 0) d.css("column-gap", css::px(gridDelegate.crossAxisSpacing));
  if (gridDelegate.mainAxisExtent) d.css("grid-auto-rows", css::px(*gridDelegate.mainAxisExtent));
  else d.css("grid-auto-rows", "auto");
}

// Lays the children out row by row in equal cells. With a width of 400, 3 columns and a cross
// spacing of 8, a cell is (400 - 16) / 3 = 128 wide, and an aspect ratio of 2 makes it 64 high.
// Child 4 falls in row 1, column 1, at x = 136.
Size GridBox::performLayout(RenderElement& self, const BoxConstraints& c) const {
  const SliverGridDelegate& g = gridDelegate;
  // At least one column, because n is a divisor below.
  const int n = std::max(1, g.crossAxisCount);
  // Without a bounded width there is nothing to share out, and the cells become 0 wide.
  const double width = c.hasBoundedWidth() ? c.maxWidth : 0;
  const double cell = std::max(0.0, (width - g.crossAxisSpacing * (n - 1)) / n);
  // A fixed mainAxisExtent wins over the aspect ratio; a ratio of 0 or less gives square cells.
  const double cellHeight = g.mainAxisExtent.value_or(g.childAspectRatio > 0 ? cell / g.childAspectRatio : cell);
  auto children = self.renderChildren();
  for (std::size_t i = 0; i < children.size(); ++i) {
    int row = static_cast<int>(i) / n, col = static_cast<int>(i) % n;
    children[i]->layout(BoxConstraints::tight({cell, cellHeight}));
    children[i]->setOffset({col * (cell + g.crossAxisSpacing), row * (cellHeight + g.mainAxisSpacing)});
  }
  // Rounds up so that a part-filled last row counts: 7 children in 3 columns give (7 + 2) / 3 = 3
  // rows.
  int rows = static_cast<int>((children.size() + static_cast<std::size_t>(n) - 1) / static_cast<std::size_t>(n));
  // Spacing lies only between rows. The check for no rows keeps an empty grid at 0 instead of
  // minus one spacing.
  double height = rows > 0 ? rows * cellHeight + (rows - 1) * g.mainAxisSpacing : 0;
  return c.constrain({width, height});
}

Widget GridView::build(BuildContext& context) const {
  return Scrollable{                    .axis = Axis::vertical,
                    .controller = controller,
                    .physics = physics,
                    .shrinkWrap = shrinkWrap,
                    .children = {padded(padding, GridBox{.gridDelegate = gridDelegate,
                                                         .children = items(context, itemCount, itemBuilder, {}, children)})}};
}

Widget CustomScrollView::build(BuildContext&) const {
  return Scrollable{                    .axis = scrollDirection,
                    .controller = controller,
                    .physics = physics,
                    .shrinkWrap = shrinkWrap,
                    .children = slivers};
}

Widget SliverPadding::build(BuildContext&) const { return Padding{.padding = padding, .child = sliver}; }

Widget SliverList::build(BuildContext& context) const {
  return Column{.mainAxisSize = MainAxisSize::min,
                .crossAxisAlignment = CrossAxisAlignment::stretch,
                .children = items(context, itemCount, itemBuilder, {}, children)};
}

Widget SliverGrid::build(BuildContext& context) const {
  return GridBox{.gridDelegate = gridDelegate, .children = items(context, itemCount, itemBuilder, {}, children)};
}

Widget SliverPersistentHeader::build(BuildContext& context) const {
  // The child keeps the full maxExtent as its height, whatever minExtent says. Without a builder
  // the space is kept but empty.
  return PinnedBox{.pinned = pinned,
                   .minExtent = minExtent,
                   .maxExtent = maxExtent,
                   .child = SizedBox{.height = maxExtent, .child = builder ? builder(context) : Widget{}}};
}

Widget SliverAppBar::build(BuildContext& context) const {
  const MediaQueryData* media = MediaQuery::maybeOf(context);
  // The top padding of the media is added to both extents, so the toolbar stays clear of it. With
  // a toolbar of 56, a padding of 24 and an expandedHeight of 200, the bar goes from 224 down to
  // 80.
  double top = media ? media->padding.top : 0;
  double expanded = expandedHeight.value_or(toolbarHeight) + top;
  std::vector<Widget> bar;
  if (leading) bar.push_back(leading);
  // Either the title or a spacer takes up the free width, so the actions end up at the far end in
  // both cases.
  if (title) bar.push_back(Expanded{.child = title});
  else bar.push_back(Spacer{});
  for (const Widget& a : actions) bar.push_back(a);
  Widget toolbar = Padding{.padding = {0, top, 0, 0},
                           .child = SizedBox{.height = toolbarHeight, .child = Row{.spacing = 8, .children = std::move(bar)}}};
  std::vector<Widget> layers;
  // The flexible space goes in first so that the toolbar is painted over it.
  if (flexibleSpace) layers.push_back(Positioned::fill(flexibleSpace));
  layers.push_back(Positioned{.left = 0, .top = 0, .right = 0, .child = toolbar});
  // A floating bar is treated exactly like a pinned one.
  return PinnedBox{.pinned = pinned || floating,
                   .minExtent = toolbarHeight + top,
                   .maxExtent = expanded,
                   .child = Container{.color = backgroundColor,
                                      .height = expanded,
                                      .child = Stack{.fit = StackFit::expand, .children = std::move(layers)}}};
}

Widget SliverFillRemaining::build(BuildContext& context) const {
  const MediaQueryData* media = MediaQuery::maybeOf(context);
  // The child is at least half the media height, 400 on a screen of 800, and may grow beyond that;
  // without media there is no minimum.
  double h = media ? media->size.height / 2 : 0;
  return ConstrainedBox{.constraints = {0, kInfinity, h, kInfinity}, .child = child};
}

}  // namespace plannora::ui
