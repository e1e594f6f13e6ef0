// Scrolling: extents after layout, listeners, drags, pinned headers, ensureVisible,
// pull-to-refresh and page snapping.
#include <gtest/gtest.h>

#include "platform/core/delay.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/page_view.h"
#include "platform/ui/refresh_indicator.h"
#include "platform/ui/scroll_end_inset.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/testing/widget_tester.h"
#include "platform/ui/text.h"

namespace plannora::ui {
namespace scroll_test {
namespace {

using std::chrono::milliseconds;

// Builds a list whose row i has the key i and, at the default height, starts at 100 * i, so tests
// can work out offsets from row numbers.
Widget rows(int n, ScrollController* c, double height = 100) {
  return ListView{.key = ValueKey("list"),
                  .controller = c,
                  .itemCount = n,
                  .itemBuilder = [height](BuildContext&, int i) -> Widget {
                    return SizedBox{.key = ValueKey(i), .height = height, .child = Text{.data = "Row " + std::to_string(i)}};
                  }};
}

TEST(Scroll, ExtentsAreKnownAfterLayoutAndScrollingTo80PercentFiresTheListener) {
  ScrollController controller;
  WidgetTester tester({400, 800});
  tester.pumpWidget(rows(50, &controller));
  // The first layout reports its extents only after its frame; this further pump lets that settle
  // before the listener is added, so that the count below comes from the jumps alone.
  tester.pump();
  ASSERT_TRUE(controller.hasClients());
  EXPECT_EQ(controller.position().maxScrollExtent(), 50 * 100 - 800);
  EXPECT_EQ(controller.position().viewportDimension(), 800);

  int loadMore = 0;
  // The end is at 4200, so the threshold is 3360. The first jump goes to 2100 and stays below it;
  // the second lands exactly on it and counts because the comparison includes equality. Listeners
  // run inside jumpTo, which is why no pump is needed before the counts are checked.
  controller.addListener([&] {
    if (controller.offset() >= 0.8 * controller.position().maxScrollExtent()) ++loadMore;
  });
  controller.jumpTo(0.5 * controller.position().maxScrollExtent());
  EXPECT_EQ(loadMore, 0);
  controller.jumpTo(0.8 * controller.position().maxScrollExtent());
  EXPECT_EQ(loadMore, 1);
  tester.pump();
  // Row 34 starts at 3400; the viewport now shows 3360..4160.
  EXPECT_EQ(tester.getRect(find::byKey(ValueKey(34))).top, 40);
}

TEST(Scroll, DraggingMovesTheContentAndStopsAtTheEnds) {
  ScrollController controller;
  WidgetTester tester({400, 800});
  tester.pumpWidget(rows(20, &controller));
  // Dragging up by 300 gives a delta of -300, and the offset grows by the same amount: 0 - (-300)
  // = 300.
  tester.drag(find::byKey(ValueKey("list")), {0, -300});
  tester.pump();
  EXPECT_EQ(controller.offset(), 300);
  // This would lead to 300 - 5000 = -4700 and is held at the start.
  tester.drag(find::byKey(ValueKey("list")), {0, 5000});
  EXPECT_EQ(controller.offset(), 0);
  // Row 19 starts at 1900, so it enters the 800 high viewport only beyond offset 1100. Steps of
  // 400 from 0 get there at 1200, which is also the end: 2000 - 800.
  tester.scrollUntilVisible(find::text("Row 19"), 400, find::byKey(ValueKey("list")));
  EXPECT_EQ(controller.offset(), controller.position().maxScrollExtent());
}

TEST(Scroll, AnimateToSettlesOnTheClock) {
  ScrollController controller;
  WidgetTester tester({400, 800});
  tester.pumpWidget(rows(20, &controller));
  bool done = false;
  // The target lies within the extent of 1200, so it is not clamped and the final offset can be
  // compared with 500 exactly.
  controller.animateTo(500, milliseconds(300), Curves::easeOut, [&] { done = true; });
  tester.pump();
  tester.pump(milliseconds(150));
  // Halfway through the time a linear curve would be at 250; ease-out is quicker at first, so the
  // offset must be past that but not yet at the target.
  EXPECT_GT(controller.offset(), 250);
  EXPECT_LT(controller.offset(), 500);
  tester.pumpAndSettle();
  EXPECT_EQ(controller.offset(), 500);
  EXPECT_TRUE(done);
}

TEST(Scroll, NeverPhysicsIgnoresDrags) {
  ScrollController controller;
  WidgetTester tester({400, 800});
  // The content is 2000 high in a viewport of 800, so there is room to scroll and only the physics
  // can keep the offset at 0.
  tester.pumpWidget(ListView{.key = ValueKey("list"),
                             .controller = &controller,
                             .physics = ScrollPhysics::never,
                             .children = {SizedBox{.height = 2000}}});
  tester.drag(find::byKey(ValueKey("list")), {0, -300});
  EXPECT_EQ(controller.offset(), 0);
}

TEST(Scroll, PinnedHeaderSticksAtTheTop) {
  ScrollController controller;
  WidgetTester tester({400, 800});
  tester.pumpWidget(CustomScrollView{
      .controller = &controller,
      .slivers = {SliverToBoxAdapter{.child = SizedBox{.height = 200}},
                  SliverPersistentHeader{.pinned = true,
                                         .minExtent = 50,
                                         .maxExtent = 50,
                                         .builder = [](BuildContext&) -> Widget { return Text{.data = "Filters"}; }},
                  SliverList{.itemCount = 30, .itemBuilder = [](BuildContext&, int i) -> Widget {
                               return SizedBox{.height = 100, .child = Text{.data = "Item " + std::to_string(i)}};
                             }}}});
  // Unscrolled, the header sits in its natural place below the 200 high box.
  EXPECT_EQ(tester.getRect(find::byType<PinnedBox>()).top, 200);
  // The content is 200 + 50 + 30 * 100 = 3250 high, so the end is at 2450 and the jump to 1000 is
  // not clamped. It carries the header's natural place well above the viewport.
  controller.jumpTo(1000);
  tester.pump();
  EXPECT_EQ(tester.getRect(find::byType<PinnedBox>()).top, 0);
  // A tap on the header lands on it, not on the item scrolled under it.
  auto path = hitTest(*tester.binding().rootRender(), {200, 25});
  // At offset 1000 the point y = 25 is 1025 in the content, where Item 7 lies (950 to 1050), so
  // without the header's precedence the path would lead to that item.
  EXPECT_TRUE(std::any_of(path.begin(), path.end(), [](RenderElement* r) { return r->widget().is<PinnedBox>(); }));
}

TEST(Scroll, ASidewaysRowInAListIsAsTallAsItsContent) {
  // The column of a vertical list leaves its children's height open: a sideways scroller in it
  // takes the height of what it holds, and what follows it stays in place and within reach.
  WidgetTester tester({400, 800});
  int taps = 0;
  tester.pumpWidget(CustomScrollView{.slivers = {SliverToBoxAdapter{.child = Column{
      .crossAxisAlignment = CrossAxisAlignment::stretch,
      .children = {SizedBox{.height = 50},
                   SizedBox{.width = kInfinity,
                            .child = SingleChildScrollView{
                                .key = ValueKey("chips"),
                                .scrollDirection = Axis::horizontal,
                                .child = Row{.mainAxisSize = MainAxisSize::min,
                                             .children = {SizedBox{.width = 300, .height = 30},
                                                          SizedBox{.width = 300, .height = 40}}}}},
                   GestureDetector{.onTap = [&taps] { ++taps; },
                                   .child = SizedBox{.height = 60, .child = Text{.data = "Below"}}}}}}}});
  // The row's height is that of its taller child, max(30, 40) = 40. Its width stays at the
  // viewport's 400 although the content is 600 wide, and the text below starts at 50 + 40 = 90.
  const Rect chips = tester.getRect(find::byKey(ValueKey("chips")));
  EXPECT_EQ(chips.top, 50);
  EXPECT_EQ(chips.height, 40);
  EXPECT_EQ(chips.width, 400);
  EXPECT_EQ(tester.getRect(find::text("Below")).top, 90);
  tester.tap(find::text("Below"));
  EXPECT_EQ(taps, 1);
}

TEST(Scroll, EnsureVisibleBringsAKeyedWidgetToTheTop) {
  ScrollController controller;
  GlobalKey<> section;
  WidgetTester tester({400, 800});
  // The box after the section gives room to scroll it right to the top: the end is at 1500 + 100 +
  // 1500 - 800 = 2300, beyond the 1500 needed.
  tester.pumpWidget(SingleChildScrollView{
      .controller = &controller,
      .child = Column{.children = {SizedBox{.height = 1500}, SizedBox{.key = section, .height = 100}, SizedBox{.height = 1500}}}});
  // The section's context exists only once the tree has been pumped. No duration is given, and a
  // single pump is enough to show the result.
  Scrollable::ensureVisible(*section.currentContext());
  tester.pump();
  EXPECT_EQ(controller.offset(), 1500);
  EXPECT_EQ(tester.getRect(find::byKey(section)).top, 0);
}

TEST(RefreshIndicator, PullingPastTheTopRunsTheRefreshUntilItEnds) {
  WidgetTester tester({400, 800});
  int refreshes = 0;
  // The refresh stays pending for 500 ms, which leaves time to see the indicator. The single row
  // is far shorter than the viewport, so the list needs physics that take drags even without
  // anything to scroll.
  tester.pumpWidget(RefreshIndicator{
      .onRefresh = [&]() -> Task<void> {
        ++refreshes;
        co_await delay(milliseconds(500));
      },
      .child = ListView{.key = ValueKey("list"), .physics = ScrollPhysics::always, .children = {Text{.data = "Only row"}}}});
  tester.drag(find::byKey(ValueKey("list")), {0, 40});
  tester.pump();
  EXPECT_EQ(refreshes, 0);  // not far enough
  // The earlier pull of 40 was let go without a refresh, so this one has to pass the trigger
  // distance by itself.
  tester.drag(find::byKey(ValueKey("list")), {0, 150});
  tester.pump();
  EXPECT_EQ(refreshes, 1);
  EXPECT_TRUE(tester.any(find::bySemanticsLabel("Refreshing")));
  // Moving the clock ends the delay and with it the refresh task; the pump after it draws the
  // frame without the indicator.
  tester.pump(milliseconds(500));
  tester.pump();
  EXPECT_FALSE(tester.any(find::bySemanticsLabel("Refreshing")));
}

TEST(PageView, DragsSnapToPagesAndReportTheNewPage) {
  PageController pages;
  WidgetTester tester({400, 800});
  std::vector<int> changes;
  tester.pumpWidget(PageView{.key = ValueKey("pages"),
                             .controller = &pages,
                             .onPageChanged = [&](int p) { changes.push_back(p); },
                             .children = {Text{.data = "One"}, Text{.data = "Two"}, Text{.data = "Three"}}});
  tester.drag(find::byKey(ValueKey("pages")), {-150, 0});  // less than half: back to page 0
  tester.pumpAndSettle();
  EXPECT_EQ(pages.page(), 0);
  // A drag of 100 is below half of the 400 wide page, so it is the speed of 1000 that turns the
  // page.
  tester.fling(find::byKey(ValueKey("pages")), {-100, 0}, 1000);  // short but fast: next page
  tester.pumpAndSettle();
  EXPECT_EQ(pages.page(), 1);
  pages.jumpToPage(2);
  tester.pump();
  // The first drag fell back to page 0 and reports nothing, while the fling and the direct jump
  // report one change each.
  EXPECT_EQ(changes, (std::vector<int>{1, 2}));
  EXPECT_EQ(tester.getRect(find::text("Three")).left, 0);
}

// A floating bar over the lower edge: the page's scroll view ends with room for it, a list
// nested in that page does not add the room again, and a shrink-wrapped or sideways list
// never takes it.
TEST(Scroll, TheOutermostVerticalScrollViewEndsWithTheRoomOfAnInsetAbove) {
  // All four controllers are declared before the tester, so they outlive the scroll views of both
  // trees pumped below.
  ScrollController page, nested, sideways, wrapped;
  WidgetTester tester({400, 800});
  tester.pumpWidget(ScrollEndInset{
      .extent = 100,
      .child = ListView{.controller = &page,
                        .children = {SizedBox{.height = 900},
                                     SizedBox{.height = 300,
                                              .child = ListView{.controller = &nested,
                                                                .children = {SizedBox{.height = 500}}}},
                                     SizedBox{.height = 50,
                                              .child = ListView{.scrollDirection = Axis::horizontal,
                                                                .controller = &sideways,
                                                                .children = {SizedBox{.width = 600}}}}}}});
  tester.pump();
  // The children add up to 1250; with the room of 100 and less the viewport of 800 the page can
  // scroll 550. The nested and sideways lists each have 200, the plain difference between content
  // and viewport, with no room added.
  EXPECT_EQ(page.position().maxScrollExtent(), 900 + 300 + 50 + 100 - 800);
  EXPECT_EQ(nested.position().maxScrollExtent(), 500 - 300);
  EXPECT_EQ(sideways.position().maxScrollExtent(), 600 - 400);

  tester.pumpWidget(ScrollEndInset{
      .extent = 100,
      .child = Column{.children = {ListView{.controller = &wrapped, .shrinkWrap = true,
                                            .children = {SizedBox{.height = 200}}}}}});
  tester.pump();
  // The shrink-wrapped list is as high as its content of 200, so nothing is left to scroll.
  EXPECT_EQ(wrapped.position().maxScrollExtent(), 0);
}

}  // namespace
}  // namespace scroll_test
}  // namespace plannora::ui
