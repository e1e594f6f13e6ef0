// Nominal layout of the primitives: what the tester and scroll extents rely on.
#include <gtest/gtest.h>

#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/stack.h"
#include "platform/ui/state.h"
#include "platform/ui/testing/widget_tester.h"
#include "platform/ui/text.h"
#include "platform/ui/wrap.h"

namespace plannora::ui {
namespace layout_test {
namespace {

// The key is made from a std::string because value keys compare the type too, and ValueKey("a") in
// the finders deduces std::string.
Widget box(const char* key, double w, double h) {
  return SizedBox{.key = ValueKey(std::string(key)), .width = w, .height = h};
}

// Fixed children and gaps come off the height first: 800 - 50 - 40 - 2 x 10 leaves 690 for the
// expanded child. It starts at 50 + 10 = 60, and b at 60 + 690 + 10 = 760. The 100 wide boxes are
// centred at (400 - 100) / 2 = 150.
TEST(Layout, ColumnStacksChildrenAndExpandedTakesTheRest) {
  WidgetTester tester({400, 800});
  tester.pumpWidget(Column{.spacing = 10,
                           .children = {box("a", 100, 50), Expanded{.child = SizedBox{.key = ValueKey("fill"), .width = kInfinity}},
                                        box("b", 100, 40)}});
  EXPECT_EQ(tester.getRect(find::byKey(ValueKey("a"))), (Rect{150, 0, 100, 50}));
  EXPECT_EQ(tester.getRect(find::byKey(ValueKey("fill"))), (Rect{0, 60, 400, 690}));
  EXPECT_EQ(tester.getRect(find::byKey(ValueKey("b"))), (Rect{150, 760, 100, 40}));
}

// A box that counts its layouts.
struct CountedLayoutBox {
  Key key;
  // Points at a counter in the test, since performLayout is const and cannot count in the box
  // itself.
  int* layouts = nullptr;
  Widget child;
  void describe(NodeDescription&) const {}
  Size performLayout(RenderElement& self, const BoxConstraints& c) const {
    ++*layouts;
    return layoutOnlyChild(self, c);
  }
};

class GrowingBoxState;
struct GrowingBox {
  Key key;
  using State = GrowingBoxState;
};
class GrowingBoxState : public State<GrowingBox> {
 public:
  double height = 50;
  Widget build(BuildContext&) override { return SizedBox{.key = ValueKey("growing"), .width = 100, .height = height}; }
};

// Counts layouts of a subtree beside one that changes. Growing the middle box from 50 to 80 must
// move the last one to 50 + 80 = 130 without laying out the first again; a narrower surface must
// lay it out once more.
TEST(Layout, AFrameLaysOutAgainOnlyWhatChangedOrGotOtherConstraints) {
  int layouts = 0;
  WidgetTester tester({400, 800});
  tester.pumpWidget(Column{.children = {CountedLayoutBox{.layouts = &layouts, .child = box("still", 100, 50)},
                                        GrowingBox{}, box("after", 100, 10)}});
  ASSERT_EQ(layouts, 1);

  auto& growing = tester.state<GrowingBoxState>(find::byType<GrowingBox>());
  growing.setState([&] { growing.height = 80; });
  tester.pump();
  EXPECT_EQ(layouts, 1) << "same constraints, nothing changed below";
  EXPECT_EQ(tester.getRect(find::byKey(ValueKey("growing"))), (Rect{150, 50, 100, 80}));
  EXPECT_EQ(tester.getRect(find::byKey(ValueKey("after"))), (Rect{150, 130, 100, 10})) << "placed after the change";
  EXPECT_EQ(tester.getRect(find::byKey(ValueKey("still"))), (Rect{150, 0, 100, 50}));

  tester.setSurfaceSize({300, 800});
  tester.pump();
  EXPECT_EQ(layouts, 2) << "narrower constraints";
  // Centred again in the new width: (300 - 100) / 2 = 100.
  EXPECT_EQ(tester.getRect(find::byKey(ValueKey("still"))), (Rect{100, 0, 100, 50}));
}

// The two 50 wide boxes leave 300 of the 400 free. The left edge of b is 50 plus the free space
// ahead of it: none for start, 300 for end and spaceBetween, half (150) for center. At min size
// the row is 100 wide with nothing free, so end changes nothing.
TEST(Layout, RowAlignments) {
  struct Case {
    const char* note;
    MainAxisAlignment main;
    MainAxisSize size;
    double expectedSecondLeft;
    double expectedRowWidth;
  };
  const Case cases[] = {
      {"start", MainAxisAlignment::start, MainAxisSize::max, 50, 400},
      {"end", MainAxisAlignment::end, MainAxisSize::max, 350, 400},
      {"center", MainAxisAlignment::center, MainAxisSize::max, 200, 400},
      {"spaceBetween", MainAxisAlignment::spaceBetween, MainAxisSize::max, 350, 400},
      {"min size hugs children", MainAxisAlignment::end, MainAxisSize::min, 50, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    WidgetTester tester({400, 800});
    // Align loosens the constraints, so a row of minimum size can stay at 100; topLeft puts the
    // row at 0, so b's left is also its place within the row.
    tester.pumpWidget(Align{.alignment = Alignment::topLeft(),
                            .child = Row{.key = ValueKey("row"),
                                         .mainAxisAlignment = c.main,
                                         .mainAxisSize = c.size,
                                         .children = {box("a", 50, 20), box("b", 50, 30)}}});
    EXPECT_EQ(tester.getRect(find::byKey(ValueKey("b"))).left, c.expectedSecondLeft);
    EXPECT_EQ(tester.getRect(find::byType<Flex>()).width, c.expectedRowWidth);
  }
}

// The badge is placed from its right and bottom edges: left is 400 - 10 - 30 = 360, top is 800 -
// 20 - 30 = 750. The veil has no size of its own, so its rect shows that fill stretches it.
TEST(Layout, StackPlacesPositionedChildrenByTheirEdges) {
  WidgetTester tester({400, 800});
  tester.pumpWidget(Stack{.children = {SizedBox::expand(),
                                       Positioned{.right = 10, .bottom = 20, .child = box("badge", 30, 30)},
                                       Positioned::fill(SizedBox{.key = ValueKey("veil")})}});
  EXPECT_EQ(tester.getRect(find::byKey(ValueKey("badge"))), (Rect{360, 750, 30, 30}));
  EXPECT_EQ(tester.getRect(find::byKey(ValueKey("veil"))), (Rect{0, 0, 400, 800}));
}

// The container's rect includes its margin: width 100 + 2 x (10 + 2 + 5) = 134, height 20 + 2 x
// (10 + 2) = 44, as the margin is horizontal only. The inner box starts at 5 + 2 + 10 = 17 across
// and 2 + 10 = 12 down.
TEST(Layout, ContainerAddsMarginPaddingAndBorder) {
  WidgetTester tester({400, 800});
  tester.pumpWidget(Align{.alignment = Alignment::topLeft(),
                          .child = Container{.key = ValueKey("c"),
                                             .padding = EdgeInsets::all(10),
                                             .decoration = BoxDecoration{.border = Border::all(Colors::black, 2)},
                                             .margin = EdgeInsets::symmetric(5, 0),
                                             .child = box("inner", 100, 20)}});
  EXPECT_EQ(tester.getRect(find::byKey(ValueKey("c"))), (Rect{0, 0, 134, 44}));
  EXPECT_EQ(tester.getRect(find::byKey(ValueKey("inner"))), (Rect{17, 12, 100, 20}));
}

TEST(Layout, TextWrapsAtTheWidthAndStopsAtMaxLines) {
  WidgetTester tester({400, 800});
  // 40 characters at 10 px (0.55 x 10 = 5.5 px each) = 220 px, in a 100 px column: 3 lines.
  std::string text(40, 'x');
  tester.pumpWidget(Align{
      .alignment = Alignment::topLeft(),
      .child = SizedBox{.width = 100,
                        .child = Column{.children = {Text{.key = ValueKey("wrap"), .data = text, .style = {.fontSize = 10}},
                                                     Text{.key = ValueKey("two"),
                                                          .data = text,
                                                          .style = {.fontSize = 10},
                                                          .maxLines = 2,
                                                          .overflow = TextOverflow::ellipsis}}}}});
  // A line is 12 high at this font size, so three lines (18, 18 and 4 characters) make 36 and the
  // cut at two makes 24.
  EXPECT_EQ(tester.getSize(find::byKey(ValueKey("wrap"))).height, 36);
  EXPECT_EQ(tester.getSize(find::byKey(ValueKey("two"))).height, 24);
}

TEST(Layout, SafeAreaPadsByTheScreenInsets) {
  WidgetTester tester;
  tester.setMediaQuery({.size = {393, 852}, .padding = {0, 47, 0, 34}});
  tester.pumpWidget(SafeArea{.child = SizedBox::expand(SizedBox{.key = ValueKey("content")})});
  // The top inset of 47 moves the content down; both insets come off its height, leaving 771.
  EXPECT_EQ(tester.getRect(find::byKey(ValueKey("content"))), (Rect{0, 47, 393, 852 - 47 - 34}));
}

TEST(Layout, WrapStartsANewRunWhenFull) {
  WidgetTester tester({200, 800});
  tester.pumpWidget(Align{.alignment = Alignment::topLeft(),
                          .child = Wrap{.spacing = 10,
                                        .runSpacing = 5,
                                        .children = {box("a", 90, 20), box("b", 90, 20), box("c", 90, 20)}}});
  // Here b fits at 90 + 10 = 100 and ends at 190; c would end at 290, past 200, so it opens a run
  // at 20 + 5 = 25.
  EXPECT_EQ(tester.getRect(find::byKey(ValueKey("b"))).left, 100);
  EXPECT_EQ(tester.getRect(find::byKey(ValueKey("c"))), (Rect{0, 25, 90, 20}));
}

}  // namespace
}  // namespace layout_test
}  // namespace plannora::ui

#include "platform/ui/layout_builder.h"

namespace plannora::ui {
namespace layout_test {
namespace {

// The limit of 350 lies between the 400 wide screen of the first build and the 300 that layout
// brings, so "narrow" shows that the builder ran again.
TEST(LayoutBuilder, BuildsFromTheConstraintsItIsGivenWithinTheFrame) {
  WidgetTester tester({400, 800});
  tester.pumpWidget(Center{.child = SizedBox{
                               .width = 300,
                               .child = LayoutBuilder{.builder = [](BuildContext&, const BoxConstraints& c) -> Widget {
                                 return Text{.data = c.maxWidth >= 350 ? "wide" : "narrow"};
                               }}}});
  EXPECT_TRUE(tester.any(find::text("narrow")));
  // The rebuild happened within pumpWidget and the second layout brought equal constraints, so no
  // frame is left waiting.
  EXPECT_FALSE(tester.binding().hasScheduledFrame());
}

}  // namespace
}  // namespace layout_test
}  // namespace plannora::ui
