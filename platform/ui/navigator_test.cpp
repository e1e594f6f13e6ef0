// Which navigator a context means: its own when the context is a navigator's (reached through
// the navigator's key), else the nearest one above it; the root one on request.
#include "platform/ui/navigator.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/anchored_overlay.h"
#include "platform/ui/flex.h"
#include "platform/ui/ticker_mode.h"
#include "platform/ui/paint_effects.h"
#include "platform/ui/route.h"
#include "platform/ui/testing/widget_tester.h"
#include "platform/ui/text.h"

namespace plannora::ui {
namespace navigator_test {
namespace {

// An outer navigator whose page holds an inner navigator (a tab branch's, say).
struct Nested {
  GlobalKey<NavigatorState> outerKey, innerKey;
  GlobalKey<> leafKey;
  WidgetTester tester;
  Nested() {
    tester.pumpWidget(Navigator{
        .key = outerKey,
        .pages = {Page{.key = "shell",
                       .child = Navigator{.key = innerKey,
                                          .pages = {Page{.key = "tab", .child = Text{.key = leafKey, .data = "tab"}}}}}}});
  }
  NavigatorState* outer() { return outerKey.currentState(); }
  NavigatorState* inner() { return innerKey.currentState(); }
};

TEST(Navigator, AContextMeansTheNavigatorItBelongsTo) {
  Nested n;
  ASSERT_NE(n.outer(), nullptr);
  ASSERT_NE(n.inner(), nullptr);
  struct Case {
    const char* note;
    BuildContext* context;
    bool root;
    NavigatorState* expected;
  };
  const Case cases[] = {
      {"a page's widget: the navigator showing it", n.leafKey.currentContext(), false, n.inner()},
      {"a page's widget, root requested", n.leafKey.currentContext(), true, n.outer()},
      {"the inner navigator's own context: itself", n.innerKey.currentContext(), false, n.inner()},
      {"the inner navigator's own context, root requested", n.innerKey.currentContext(), true, n.outer()},
      {"the root navigator's own context: itself", n.outerKey.currentContext(), false, n.outer()},
      {"the root navigator's own context, root requested", n.outerKey.currentContext(), true, n.outer()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    ASSERT_NE(c.context, nullptr);
    EXPECT_EQ(Navigator::maybeOf(*c.context, c.root), c.expected);
  }
}

TEST(Navigator, ANestedNavigatorsKeyOpensPanelsInItsOwnOverlay) {
  Nested n;
  auto panel = AnchoredOverlay::open(*n.innerKey.currentContext(),
                                     {.builder = [](BuildContext&) -> Widget { return Text{.data = "panel"}; }});
  n.tester.pump();
  ASSERT_TRUE(n.tester.any(find::text("panel")));
  EXPECT_EQ(n.tester.count(find::descendant(find::byKey(n.innerKey), find::text("panel"))), 1u);
  panel->close();
  n.tester.pump();
}

// A page covered by another stays built (and laid out) but is not on screen; popping the cover
// brings it back. Callers use this to hold back what only makes sense on a visible page.
TEST(Navigator, ACoveredPageIsNotOnstage) {
  Nested n;
  auto* leaf = dynamic_cast<Element*>(n.leafKey.currentContext());
  ASSERT_NE(leaf, nullptr);
  EXPECT_TRUE(isOnstage(*leaf));
  n.inner()->pushRoute(std::make_shared<PageRoute>(Page{.key = "cover", .child = Text{.data = "cover"}}));
  n.tester.pump();
  ASSERT_EQ(n.leafKey.currentContext(), leaf) << "the covered page keeps its widgets";
  EXPECT_GT(leaf->findRenderObject()->layoutSize().width, 0) << "and its layout";
  EXPECT_FALSE(isOnstage(*leaf));
  n.inner()->pop();
  n.tester.pump();
  EXPECT_TRUE(isOnstage(*leaf));
}

// Records what TickerMode says each time its dependencies change.
struct TickerProbe;
class TickerProbeState : public State<TickerProbe> {
 public:
  void didChangeDependencies() override { seen.push_back(TickerMode::of(context())); }
  Widget build(BuildContext&) override { return Text{.data = "probe"}; }
  std::vector<bool> seen;
};
struct TickerProbe {
  Key key;
  using State = TickerProbeState;
};

// A covered page's animations rest, also when the cover sits on an outer navigator, and go on
// when it shows again.
TEST(Navigator, ACoveredPageTurnsItsTickersOff) {
  GlobalKey<NavigatorState> outerKey, innerKey;
  GlobalKey<TickerProbeState> probe;
  WidgetTester tester;
  tester.pumpWidget(Navigator{
      .key = outerKey,
      .pages = {Page{.key = "shell",
                     .child = Navigator{.key = innerKey, .pages = {Page{.key = "tab", .child = TickerProbe{.key = probe}}}}}}});
  ASSERT_NE(probe.currentState(), nullptr);
  EXPECT_EQ(probe.currentState()->seen, std::vector<bool>{true});
  innerKey.currentState()->pushRoute(std::make_shared<PageRoute>(Page{.key = "cover", .child = Text{.data = "cover"}}));
  tester.pump();
  innerKey.currentState()->pop();
  tester.pump();
  EXPECT_EQ(probe.currentState()->seen, (std::vector<bool>{true, false, true}));
  outerKey.currentState()->pushRoute(std::make_shared<PageRoute>(Page{.key = "outer cover", .child = Text{.data = "cover"}}));
  tester.pump();
  EXPECT_EQ(probe.currentState()->seen, (std::vector<bool>{true, false, true, false}));
  outerKey.currentState()->pop();
  tester.pump();
  EXPECT_EQ(probe.currentState()->seen, (std::vector<bool>{true, false, true, false, true}));
}

TEST(Offstage, IsOnstageLooksAtEveryEnclosingOffstage) {
  struct Case {
    bool outer, inner, expected;
  };
  const Case cases[] = {{false, false, true}, {true, false, false}, {false, true, false}, {true, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.outer << c.inner);
    WidgetTester tester;
    GlobalKey<> key;
    tester.pumpWidget(Offstage{.offstage = c.outer,
                               .child = Column{.children = {Offstage{.offstage = c.inner,
                                                                     .child = Text{.key = key, .data = "x"}}}}});
    auto* element = dynamic_cast<Element*>(key.currentContext());
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(isOnstage(*element), c.expected);
  }
}

}  // namespace
}  // namespace navigator_test
}  // namespace plannora::ui
