// LazySliverList: a sliver of a vertical scroll view that builds only the items in view plus a
// margin (cacheExtent) on either side, as a phone's lazily built list does, so that a list of
// hundreds of rows costs the screen, the frame and the page what a screenful costs.
//
// Every item keeps a slot in the list. A slot whose item is not built is an empty box as long
// as the item is taken to be, so the scroll extent stays right and the page scrolls natively
// over it; an item once built is measured, and its slot keeps that extent while it is unbuilt
// again (until a new configuration brings other items). Items of one kind (itemKind) are taken to be as long as the last of that kind measured
// (rows of one design are alike); before any is, estimatedExtent. Scrolling (a drag, a wheel
// in the page, jumpTo) builds the items that come into the margin and drops those far out of it
// in the same frame; slots that stay built keep their elements.
//
// The list learns what is in view from the scroll view's viewport, so it must be one of the
// viewport's children (a sliver of CustomScrollView). Anywhere else it builds every item.
//
//   CustomScrollView{.slivers = {header,
//                                LazySliverList{.itemCount = int(rows.size()),
//                                               .itemBuilder = [&](BuildContext&, int i) -> Widget { return Row{...}; },
//                                               .estimatedExtent = 72}}}
//
// Lifetime: what itemBuilder captures must outlive the list's configuration.
// Threading: UI loop only.
#pragma once

#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/ui/render_element.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/state.h"

namespace plannora::ui {

class LazySliverListState;

struct LazySliverList {
  Key key;
  int itemCount = 0;
  IndexedWidgetBuilder itemBuilder;
  // The kind of design of an item (rows of one kind are as long as each other); all one kind
  // when absent.
  std::function<int(int index)> itemKind;
  // What an item is taken to measure before any item of its kind has been measured.
  double estimatedExtent = 56;
  // How far beyond each edge of the viewport items are built.
  double cacheExtent = 250;
  using State = LazySliverListState;
};

class LazySliverListState : public State<LazySliverList> {
 public:
  void initState() override;
  void didUpdateWidget(const LazySliverList& old) override;
  Widget build(BuildContext& context) override;

  // From the viewport, before it lays the list out: the part of the list's own extent from
  // `leading` (negative: the list starts below the viewport's top) that the viewport shows.
  void showWindow(double leading, double extent);
  // From the list's layout: the built item `index` measures `extent`.
  void measured(int index, double extent);
  // From the list's layout, once it is done: a list no viewport has told what it shows builds
  // every item.
  void laidOut();

  // The items built now: [first, last).
  std::pair<int, int> builtRange() const { return {first_, last_}; }

 private:
  double extentOf(int index) const;
  int kindOf(int index) const;
  // The items that overlap [from, to) of the list's extent.
  std::pair<int, int> itemsIn(double from, double to) const;
  void buildRange(int first, int last);

  int first_ = 0, last_ = 0;
  bool windowed_ = false;           // a viewport has said what it shows
  bool everything_ = false;         // none did: every item is built
  std::vector<double> measured_;    // by index, for this configuration's items; NaN: not measured
  std::unordered_map<int, double> kindExtent_;  // the last measured extent of each kind
  std::vector<Widget> slots_;       // handed out again while unchanged, so the toolkit skips them
};

// The list's box: its slots one after another, top to bottom.
struct LazyListBox {
  LazySliverListState* state = nullptr;
  std::vector<Widget> children;
  void describe(NodeDescription& d) const;
  Size performLayout(RenderElement& self, const BoxConstraints& c) const;
};

// One item's slot: the item when built, else an empty box `extent` long.
struct LazyListSlot {
  bool built = false;
  double extent = 0;
  Widget child;
  void describe(NodeDescription& d) const;
  Size performLayout(RenderElement& self, const BoxConstraints& c) const;
};

}  // namespace plannora::ui
