// Scroll views: SingleChildScrollView, ListView (children, builder, separated), GridView and
// CustomScrollView with slivers (list, grid, box adapter, padding, app bar, persistent header,
// fill-remaining). All items are built; keys keep item state across rebuilds as usual. A
// list too long to build whole is a LazySliverList (lazy_sliver_list.h).
// Threading: UI loop only.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/ui/box_decoration.h"
#include "platform/ui/render_element.h"
#include "platform/ui/scrollable.h"

namespace plannora::ui {

using IndexedWidgetBuilder = std::function<Widget(BuildContext&, int index)>;

struct SingleChildScrollView {
  Key key;
  Axis scrollDirection = Axis::vertical;
  ScrollController* controller = nullptr;
  ScrollPhysics physics = ScrollPhysics::clamping;
  EdgeInsets padding;
  Widget child;
  Widget build(BuildContext&) const;
};

struct ListView {
  Key key;
  Axis scrollDirection = Axis::vertical;
  ScrollController* controller = nullptr;
  ScrollPhysics physics = ScrollPhysics::clamping;
  bool shrinkWrap = false;
  EdgeInsets padding;
  std::optional<double> itemExtent;
  // Either children, or itemCount + itemBuilder (+ separatorBuilder between items).
  int itemCount = 0;
  IndexedWidgetBuilder itemBuilder;
  IndexedWidgetBuilder separatorBuilder;
  std::vector<Widget> children;
  Widget build(BuildContext& context) const;
};

// A grid with a fixed number of columns (rows, for horizontal grids).
struct SliverGridDelegate {
  int crossAxisCount = 2;
  double mainAxisSpacing = 0;
  double crossAxisSpacing = 0;
  double childAspectRatio = 1;             // width / height of a cell
  std::optional<double> mainAxisExtent;    // fixed cell height instead of the ratio
};

// The grid layout itself (also usable without scrolling).
struct GridBox {
  Key key;
  SliverGridDelegate gridDelegate;
  std::vector<Widget> children;
  void describe(NodeDescription& d) const;
  Size performLayout(RenderElement& self, const BoxConstraints& c) const;
};

struct GridView {
  Key key;
  SliverGridDelegate gridDelegate;
  ScrollController* controller = nullptr;
  ScrollPhysics physics = ScrollPhysics::clamping;
  bool shrinkWrap = false;
  EdgeInsets padding;
  int itemCount = 0;
  IndexedWidgetBuilder itemBuilder;
  std::vector<Widget> children;
  Widget build(BuildContext& context) const;
};

struct CustomScrollView {
  Key key;
  Axis scrollDirection = Axis::vertical;
  ScrollController* controller = nullptr;
  ScrollPhysics physics = ScrollPhysics::clamping;
  bool shrinkWrap = false;
  std::vector<Widget> slivers;
  Widget build(BuildContext&) const;
};

// ---- slivers (children of CustomScrollView) ----

struct SliverToBoxAdapter {
  Key key;
  Widget child;
  Widget build(BuildContext&) const { return child; }
};

struct SliverPadding {
  Key key;
  EdgeInsets padding;
  Widget sliver;
  Widget build(BuildContext&) const;
};

struct SliverList {
  Key key;
  int itemCount = 0;
  IndexedWidgetBuilder itemBuilder;
  std::vector<Widget> children;
  Widget build(BuildContext& context) const;
};

struct SliverGrid {
  Key key;
  SliverGridDelegate gridDelegate;
  int itemCount = 0;
  IndexedWidgetBuilder itemBuilder;
  std::vector<Widget> children;
  Widget build(BuildContext& context) const;
};

// A header that is maxExtent tall and, when pinned, sticks at the top shrinking to minExtent.
struct SliverPersistentHeader {
  Key key;
  bool pinned = false;
  double minExtent = 0;
  double maxExtent = 0;
  std::function<Widget(BuildContext&)> builder;
  Widget build(BuildContext& context) const;
};

struct SliverAppBar {
  Key key;
  bool pinned = false;
  bool floating = false;
  double toolbarHeight = 56;
  std::optional<double> expandedHeight;
  std::optional<Color> backgroundColor;
  Widget leading;
  Widget title;
  std::vector<Widget> actions;
  Widget flexibleSpace;  // fills the expanded area behind the toolbar
  Widget build(BuildContext& context) const;
};

// Fills what is left of the viewport (empty states below a header).
struct SliverFillRemaining {
  Key key;
  Widget child;
  Widget build(BuildContext& context) const;
};

}  // namespace plannora::ui
