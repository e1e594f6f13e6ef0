// The lazily built list: only the rows in view and the margin are built, the scroll extent
// counts the others, scrolling builds and drops rows in the frame it happens, a list that
// changes under the offset stays consistent, taps reach rows built by a scroll, and the page
// hears of a scroll as the few rows it changed.
#include "platform/ui/lazy_sliver_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/html_renderer.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/testing/page_patch.h"
#include "platform/ui/testing/widget_tester.h"
#include "platform/ui/text.h"

namespace plannora::ui {
namespace lazy_sliver_list_test {
namespace {

constexpr Size kScreen{400, 800};
constexpr double kHeader = 100;

struct Rows {
  int count = 200;
  std::function<double(int)> height = [](int) { return 50.0; };
  std::function<int(int)> kind;
  double estimate = 50;
};

// A 100-high header over a lazily built list; row i says "Row i" and records its taps.
Widget screen(ScrollController& controller, const Rows& rows, std::vector<int>* taps = nullptr) {
  return CustomScrollView{
      .key = ValueKey("scroll"),
      .controller = &controller,
      .slivers = {SliverToBoxAdapter{.child = SizedBox{.height = kHeader, .child = Text{.data = "Header"}}},
                  LazySliverList{.key = ValueKey("list"),
                                 .itemCount = rows.count,
                                 .itemBuilder = [height = rows.height, taps](BuildContext&, int i) -> Widget {
                                   return GestureDetector{.onTap = [taps, i] { if (taps) taps->push_back(i); },
                                                          .child = SizedBox{.height = height(i),
                                                                            .child = Text{.data = "Row " + std::to_string(i)}}};
                                 },
                                 .itemKind = rows.kind,
                                 .estimatedExtent = rows.estimate}}};
}

std::pair<int, int> built(WidgetTester& tester) {
  return tester.state<LazySliverListState>(find::byKey(ValueKey("list"))).builtRange();
}

TEST(LazySliverList, BuildsOnlyTheRowsInViewAndTheMarginYetScrollsOverThemAll) {
  ScrollController controller;
  WidgetTester tester(kScreen);
  tester.pumpWidget(screen(controller, {}));
  // The list starts 100 down: in view and 250 beyond are its first 950 pixels, rows 0 to 18.
  EXPECT_EQ(built(tester), std::make_pair(0, 19));
  EXPECT_EQ(tester.count(find::textContaining("Row ")), 19u);
  EXPECT_TRUE(tester.any(find::text("Row 18")));
  EXPECT_FALSE(tester.any(find::text("Row 19")));
  EXPECT_EQ(controller.position().maxScrollExtent(), kHeader + 200 * 50 - 800) << "every row counts";
}

TEST(LazySliverList, ScrollingBuildsTheRowsThatComeIntoTheMarginAndDropsTheFarOnes) {
  ScrollController controller;
  WidgetTester tester(kScreen);
  tester.pumpWidget(screen(controller, {}));

  controller.jumpTo(5000);
  tester.pump();
  // The list's 4900..5700 is in view: rows 93 (from 4650) to 118 (to 5950).
  EXPECT_EQ(built(tester), std::make_pair(93, 119));
  EXPECT_FALSE(tester.any(find::text("Row 0")));
  EXPECT_EQ(tester.getRect(find::text("Row 100")).top, kHeader + 100 * 50 - 5000);
  Element* kept = &tester.element(find::text("Row 100"));

  // A finger moves the list 60 up: row 119 and 120 come into the margin, row 93 leaves it.
  tester.drag(find::text("Row 100"), {0, -60});
  tester.pump();
  EXPECT_EQ(controller.offset(), 5060);
  EXPECT_EQ(built(tester), std::make_pair(94, 121));
  EXPECT_TRUE(tester.any(find::text("Row 120")));
  EXPECT_FALSE(tester.any(find::text("Row 93")));
  EXPECT_EQ(&tester.element(find::text("Row 100")), kept) << "a row that stays built keeps its element";

  // Scrolled back a little, within the margin: nothing is built or dropped.
  controller.jumpTo(5050);
  tester.pump();
  EXPECT_EQ(built(tester), std::make_pair(94, 121));
}

TEST(LazySliverList, UnbuiltRowsTakeTheExtentOfTheirKindAndTheOffsetStaysRightWhenRowsChange) {
  ScrollController controller;
  WidgetTester tester(kScreen);
  Rows rows{.height = [](int i) { return i % 2 ? 80.0 : 40.0; }, .kind = [](int i) { return i % 2; }};
  tester.pumpWidget(screen(controller, rows));
  // Guessed at 50 each before any was built; the first frame measured both kinds.
  EXPECT_EQ(controller.position().maxScrollExtent(), kHeader + 100 * 40 + 100 * 80 - 800);

  controller.jumpTo(controller.position().maxScrollExtent());
  tester.pump();
  EXPECT_EQ(tester.getRect(find::text("Row 199")).bottom(), 800) << "the last row ends at the bottom";

  // The list shrinks to 30 rows under the offset: the view is pulled back to the new end and the
  // rows there are built in the same frame.
  rows.count = 30;
  tester.pumpWidget(screen(controller, rows));
  EXPECT_EQ(controller.offset(), kHeader + 15 * 40 + 15 * 80 - 800);
  EXPECT_EQ(tester.getRect(find::text("Row 29")).bottom(), 800);
  const auto [first, last] = built(tester);
  EXPECT_EQ(last, 30);
  EXPECT_LE(tester.getRect(find::text("Row " + std::to_string(first))).top, 0) << "the rows above the view are built";

  // Rows of the first kind grow: the extent follows once they are measured.
  rows.height = [](int i) { return i % 2 ? 80.0 : 60.0; };
  controller.jumpTo(0);
  tester.pumpWidget(screen(controller, rows));
  tester.pump();
  EXPECT_EQ(controller.position().maxScrollExtent(), kHeader + 15 * 60 + 15 * 80 - 800);
}

TEST(LazySliverList, ATapOnARowBuiltByAScrollReachesThatRow) {
  ScrollController controller;
  std::vector<int> taps;
  WidgetTester tester(kScreen);
  tester.pumpWidget(screen(controller, {}, &taps));
  ASSERT_FALSE(tester.any(find::text("Row 70")));
  tester.drag(find::text("Row 5"), {0, -3000});
  tester.pump();
  tester.tap(find::text("Row 70"));
  tester.pump();
  EXPECT_EQ(taps, std::vector<int>{70});
}

TEST(LazySliverList, OutsideAViewportEveryRowIsBuilt) {
  WidgetTester tester(kScreen);
  tester.pumpWidget(SingleChildScrollView{
      .child = Column{.children = {LazySliverList{.key = ValueKey("list"),
                                                  .itemCount = 40,
                                                  .itemBuilder = [](BuildContext&, int i) -> Widget {
                                                    return SizedBox{.height = 50, .child = Text{.data = "Row " + std::to_string(i)}};
                                                  }}}}});
  EXPECT_EQ(built(tester), std::make_pair(0, 40));
  EXPECT_EQ(tester.count(find::textContaining("Row ")), 40u);
}

TEST(LazySliverList, APageHearsOfAScrollAsTheRowsItBuiltAndDropped) {
  ScrollController controller;
  WidgetTester tester(kScreen);
  tester.pumpWidget(screen(controller, {}));
  HtmlRenderer renderer;
  const std::string before = renderer.render(*tester.binding().rootRender(), kScreen);
  EXPECT_NE(before.find("height:50px"), std::string::npos) << "an unbuilt row is an empty box as long as the row";

  controller.jumpTo(60);
  tester.pump();
  const std::string after = renderer.render(*tester.binding().rootRender(), kScreen);
  ASSERT_FALSE(renderer.changes().whole);
  EXPECT_EQ(applyChanges(before, after, renderer.changes()), after);
  // The view's offset and the row or two that came into the margin, not the list.
  EXPECT_LE(renderer.changes().subtrees.size(), 3u);
  EXPECT_LT(changedBytes(after, renderer.changes()) * 10, after.size());
}

}  // namespace
}  // namespace lazy_sliver_list_test
}  // namespace plannora::ui
