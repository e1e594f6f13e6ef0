// Anchored panels: placed under (or over) their anchor and kept on screen, closed by a tap
// outside; the dropdown button built on them picks values, and does nothing while disabled.
#include "platform/ui/dropdown_button.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/flex.h"
#include "platform/ui/html_renderer.h"
#include "platform/ui/icon.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/navigator.h"
#include "platform/ui/scrollable.h"
#include "platform/ui/testing/surface_colours.h"
#include "platform/ui/testing/widget_tester.h"
#include "platform/ui/theme.h"
#include "platform/ui/text.h"

namespace plannora::ui {
namespace dropdown_button_test {
namespace {

constexpr Size kScreen{393, 852};

TEST(PlacePanel, KeepsThePanelOnScreen) {
  struct Case {
    const char* note;
    Rect anchor;
    AnchoredPlacement placement;
    PanelGeometry expected;
  };
  const Case cases[] = {
      {"flush under the anchor, as wide as it",
       {100, 100, 80, 40},
       {},
       {.left = 100, .width = 80, .top = 140, .maxHeight = 852 - 140 - 8}},
      {"180 wide from an anchor 20 from the right edge: moved left to 8 from it",
       {300, 100, 73, 40},
       {.width = 180},
       {.left = 393 - 180 - 8, .width = 180, .top = 140, .maxHeight = 852 - 140 - 8}},
      {"an offset from the anchor's top-left corner",
       {100, 100, 80, 40},
       {.offset = Offset{0, 45}},
       {.left = 100, .width = 80, .top = 145, .maxHeight = 852 - 145 - 8}},
      {"an anchor never laid out: 5 under its corner",
       {50, 60, 0, 0},
       {.width = 120},
       {.left = 50, .width = 120, .top = 65, .maxHeight = 852 - 65 - 8}},
      {"too tall for the room below: opens above",
       {100, 700, 80, 40},
       {.height = 300},
       {.left = 100, .width = 80, .bottom = 852 - 700, .height = 300, .maxHeight = 700 - 8}},
      {"above on request, capped by maxHeight",
       {100, 400, 80, 40},
       {.side = AnchorSide::above, .maxHeight = 200},
       {.left = 100, .width = 80, .bottom = 852 - 400, .maxHeight = 200}},
      {"a known height taller than the room is cut to the room",
       {100, 100, 80, 40},
       {.height = 900},
       {.left = 100, .width = 80, .top = 140, .height = 852 - 140 - 8, .maxHeight = 852 - 140 - 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    PanelGeometry g = placePanel(c.anchor, kScreen, c.placement);
    EXPECT_DOUBLE_EQ(g.left, c.expected.left);
    EXPECT_DOUBLE_EQ(g.width, c.expected.width);
    EXPECT_EQ(g.top, c.expected.top);
    EXPECT_EQ(g.bottom, c.expected.bottom);
    EXPECT_EQ(g.height, c.expected.height);
    EXPECT_DOUBLE_EQ(g.maxHeight, c.expected.maxHeight);
  }
}

// A page with a term picker 200 x 48 at (20, 100); remembers what onChanged was given.
struct TermPage;
class TermPageState : public State<TermPage> {
 public:
  std::optional<std::string> term;
  int changes = 0;
  bool enabled = true;
  bool shown = true;
  Widget build(BuildContext&) override {
    std::function<void(const std::string&)> onChanged;
    if (enabled) onChanged = [this](const std::string& v) { setState([&] { term = v, ++changes; }); };
    Widget picker =
        DropdownButton<std::string>{.value = term,
                                    .items = {{.value = "autumn", .child = Text{.data = "Autumn"}},
                                              {.value = "spring", .child = Text{.data = "Spring"}},
                                              {.value = "summer", .enabled = false, .child = Text{.data = "Summer"}}},
                                    .onChanged = onChanged,
                                    .hint = Text{.data = "Pick a term"},
                                    .disabledHint = Text{.data = "No terms yet"}};
    return Padding{.padding = {20, 100, 0, 0},
                   .child = Align{.alignment = Alignment::topLeft(),
                                  .child = SizedBox{.width = 200, .height = 48, .child = shown ? picker : Widget{}}}};
  }
};
struct TermPage {
  Key key;
  using State = TermPageState;
};

struct Host {
  WidgetTester tester;
  GlobalKey<TermPageState> page;
  Host() { tester.pumpWidget(Navigator{.pages = {Page{.key = "home", .child = TermPage{.key = page}}}}); }
  TermPageState& state() { return *page.currentState(); }
  Finder button() { return find::byType<DropdownButton<std::string>>(); }
  bool panelOpen() { return tester.any(find::byType<AnchoredPanel>()); }
};

TEST(DropdownButton, OpensUnderItsTriggerAndPicksAValue) {
  Host h;
  EXPECT_TRUE(h.tester.any(find::text("Pick a term")));
  Rect trigger = h.tester.getRect(h.button());
  h.tester.tap(h.button());
  h.tester.pump();
  ASSERT_TRUE(h.panelOpen());
  Rect first = h.tester.getRect(find::text("Autumn"));
  EXPECT_GE(first.top, trigger.bottom());
  EXPECT_NEAR(first.left, trigger.left + 16, 0.01);  // rows are padded 16 inside the panel

  h.tester.tap(find::text("Spring"));
  h.tester.pump();
  EXPECT_FALSE(h.panelOpen());
  EXPECT_EQ(h.state().term, "spring");
  EXPECT_EQ(h.state().changes, 1);
  EXPECT_TRUE(h.tester.any(find::text("Spring")));  // now on the button face
  EXPECT_FALSE(h.tester.any(find::text("Pick a term")));
}

// Twelve months under a button low on the screen: the panel gets the room left under it, the
// list is no taller than that in the page too, and it scrolls to its last month.
struct MonthPage;
class MonthPageState : public State<MonthPage> {
 public:
  std::optional<int> month;
  Widget build(BuildContext&) override;
};

struct MonthPage {
  Key key;
  std::optional<double> menuMaxHeight;
  using State = MonthPageState;
};

Widget MonthPageState::build(BuildContext&) {
  std::vector<DropdownMenuItem<int>> items;
  for (int m = 1; m <= 12; ++m) items.push_back({.value = m, .child = Text{.data = "Month " + std::to_string(m)}});
  return Padding{.padding = {20, kScreen.height - 48 - 254, 0, 0},
                 .child = Align{.alignment = Alignment::topLeft(),
                                .child = SizedBox{.width = 200,
                                                  .height = 48,
                                                  .child = DropdownButton<int>{
                                                      .value = month,
                                                      .items = items,
                                                      .onChanged = [this](const int& m) { setState([&] { month = m; }); },
                                                      .look = {.menuMaxHeight = widget().menuMaxHeight}}}}};
}

// The opening tag of the page's element that scrolls the open list.
std::string listViewportTag(const std::string& html) {
  const auto at = html.find("data-scroll=\"y\"");
  if (at == std::string::npos) return {};
  const auto open = html.rfind('<', at);
  return html.substr(open, html.find('>', at) - open + 1);
}

// The arrow on the button's face takes the platform's colour for the theme: on a dark field it
// must not stay the page's default black.
TEST(DropdownButton, ItsArrowShowsOnALightAndOnADarkTheme) {
  struct Case {
    Brightness brightness;
    Color field, arrow;
  };
  const Case cases[] = {{Brightness::light, Colors::white, Color{0xFF616161}},
                        {Brightness::dark, Color{0xFF1E2439}, Color{0xB3FFFFFF}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.brightness == Brightness::dark ? "dark" : "light");
    WidgetTester tester;
    tester.pumpWidget(Theme{.data = ThemeData{.brightness = c.brightness},
                            .child = Navigator{.pages = {Page{.key = "home", .child = TermPage{}}}}});
    const Finder arrow = find::descendant(find::byType<DropdownButton<std::string>>(), find::byType<Icon>());
    const std::optional<Color> drawn = tester.widget<Icon>(arrow).color;
    ASSERT_TRUE(drawn.has_value());
    EXPECT_EQ(*drawn, c.arrow);
    EXPECT_GE(contrastRatio(*drawn, c.field), 4.5);
  }
}

TEST(DropdownButton, AListTallerThanItsRoomScrollsToItsLastItem) {
  for (const std::optional<double> menuMaxHeight : {std::optional<double>(320), std::optional<double>()}) {
    SCOPED_TRACE(menuMaxHeight ? "its own maximum is taller than the room" : "no maximum of its own");
    WidgetTester tester;
    GlobalKey<MonthPageState> page;
    tester.pumpWidget(
        Navigator{.pages = {Page{.key = "home", .child = MonthPage{.key = page, .menuMaxHeight = menuMaxHeight}}}});
    tester.tap(find::byType<DropdownButton<int>>());
    tester.pump();
    ASSERT_TRUE(tester.any(find::text("Month 1")));
    const Finder list = find::descendant(find::byType<AnchoredPanel>(), find::byType<Scrollable>());
    ASSERT_TRUE(tester.any(list));
    const Rect box = tester.getRect(list);
    EXPECT_LE(box.bottom(), kScreen.height - 8 + 0.01) << "the list stays in the room under the button";
    EXPECT_NEAR(box.height, 246, 0.01);

    // The page lays the list out itself: its scrolling element must hold the same limit.
    std::string html;
    HtmlRenderer{}.renderTo(*tester.binding().rootRender(), kScreen, html);
    EXPECT_NE(listViewportTag(html).find("max-height:246px"), std::string::npos) << listViewportTag(html);

    tester.scrollUntilVisible(find::text("Month 12"), 100, list);
    EXPECT_LE(tester.getRect(find::text("Month 12")).bottom(), box.bottom() + 0.01);
    tester.tap(find::text("Month 12"));
    tester.pump();
    EXPECT_EQ(page.currentState()->month, 12);
  }
}

TEST(DropdownButton, ATapOutsideOrOnADisabledItemPicksNothing) {
  Host h;
  h.tester.tap(h.button());
  h.tester.pump();
  h.tester.tap(find::text("Summer"));  // a disabled item: the panel stays
  h.tester.pump();
  EXPECT_TRUE(h.panelOpen());
  h.tester.tapAt({380, 800});
  h.tester.pump();
  EXPECT_FALSE(h.panelOpen());
  EXPECT_EQ(h.state().changes, 0);
  EXPECT_FALSE(h.state().term.has_value());
  // A tap outside is swallowed: it did not reopen the panel through the button below it.
  h.tester.tap(h.button());
  h.tester.pump();
  EXPECT_TRUE(h.panelOpen());
}

TEST(DropdownButton, DisabledShowsItsHintAndIgnoresTaps) {
  Host h;
  h.state().setState([&] { h.state().enabled = false; });
  h.tester.pump();
  EXPECT_TRUE(h.tester.any(find::text("No terms yet")));
  h.tester.tap(h.button());
  h.tester.pump();
  EXPECT_FALSE(h.panelOpen());
}

TEST(DropdownButton, ItsPanelGoesWithIt) {
  Host h;
  h.tester.tap(h.button());
  h.tester.pump();
  ASSERT_TRUE(h.panelOpen());
  h.state().setState([&] { h.state().shown = false; });
  h.tester.pump();
  h.tester.pump();
  EXPECT_FALSE(h.panelOpen());
  h.state().setState([&] { h.state().shown = true, h.state().enabled = true; });
  h.tester.pump();
  // Disabled while open: the panel closes, so nothing can be picked.
  h.tester.tap(h.button());
  h.tester.pump();
  h.state().setState([&] { h.state().enabled = false; });
  h.tester.pump();
  h.tester.pump();
  EXPECT_FALSE(h.panelOpen());
}

TEST(AnchoredOverlay, StaysOpenForTapsInsideAndClosesOnceOnATapOutside) {
  WidgetTester tester;
  GlobalKey<> anchorKey;
  tester.pumpWidget(Navigator{
      .pages = {
          Page{.key = "home",
               .child = Padding{.padding = {40, 300, 0, 0},
                                .child = Align{.alignment = Alignment::topLeft(),
                                               .child = SizedBox{.key = anchorKey, .width = 100, .height = 30}}}}}});
  int closes = 0;
  int builds = 0;
  auto panel = AnchoredOverlay::open(*anchorKey.currentContext(), {.placement = {.width = 150},
                                                                   .builder = [&](BuildContext&) -> Widget {
                                                                     ++builds;
                                                                     return SizedBox{.height = 100,
                                                                                     .child = Text{.data = "filters"}};
                                                                   },
                                                                   .onClose = [&] { ++closes; }});
  tester.pump();
  EXPECT_EQ(tester.getRect(find::byType<AnchoredPanel>()), (Rect{0, 0, 393, 852}));
  Rect text = tester.getRect(find::text("filters"));
  EXPECT_DOUBLE_EQ(text.top, 330);
  EXPECT_DOUBLE_EQ(text.left, 40);
  tester.tapAt({180, 420});  // inside the panel (150 x 100 at (40, 330)), beside its text
  tester.pump();
  EXPECT_TRUE(panel->isOpen());
  int before = builds;
  panel->markNeedsBuild();  // what a multi-select list does after a toggle
  tester.pump();
  EXPECT_EQ(builds, before + 1);
  tester.tapAt({300, 700});
  tester.pump();
  EXPECT_FALSE(panel->isOpen());
  panel->close();
  EXPECT_EQ(closes, 1);
}

// A tab's own navigator sits between a 100-unit header and an 80-unit tab bar, so its overlay
// covers only part of the screen: panels still open right at their anchor, above or below.
TEST(AnchoredOverlay, APanelInAnOverlayShorterThanTheScreenOpensAtItsAnchor) {
  struct Case {
    const char* note;
    AnchoredPlacement placement;
    double textTop;     // where the panel's content starts on the screen
    double textBottom;  // where it ends
  };
  // The anchor: 100 x 30 at (40, 600) on the screen; the content is 50 tall.
  const Case cases[] = {
      {"above, 6 over the anchor", {.side = AnchorSide::above, .offset = Offset{0, -6}, .width = 150}, 544, 594},
      {"below, flush under the anchor", {.width = 150}, 630, 680},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    WidgetTester tester;
    GlobalKey<> anchorKey;
    tester.pumpWidget(Column{
        .crossAxisAlignment = CrossAxisAlignment::stretch,
        .children = {SizedBox{.height = 100},
                     Expanded{.child = Navigator{.pages = {Page{
                                                     .key = "tab",
                                                     .child = Padding{.padding = {40, 500, 0, 0},
                                                                      .child = Align{.alignment = Alignment::topLeft(),
                                                                                     .child = SizedBox{.key = anchorKey,
                                                                                                       .width = 100,
                                                                                                       .height = 30}}}}}}},
                     SizedBox{.height = 80}}});
    ASSERT_EQ(tester.getRect(find::byKey(anchorKey)), (Rect{40, 600, 100, 30}));
    auto panel = AnchoredOverlay::open(*anchorKey.currentContext(),
                                       {.placement = c.placement, .builder = [](BuildContext&) -> Widget {
                                          return SizedBox{.key = ValueKey<std::string>("tip"), .height = 50};
                                        }});
    tester.pump();
    const Rect text = tester.getRect(find::byKey(ValueKey<std::string>("tip")));
    EXPECT_DOUBLE_EQ(text.top, c.textTop);
    EXPECT_DOUBLE_EQ(text.bottom(), c.textBottom);
    panel->close();
  }
}

// The page lays the screen out itself and may draw the anchor elsewhere than the toolkit does
// (a wrapping row that breaks at another word): the panel's page element names its anchor's
// element and where the toolkit put it, for the page to move the panel to the anchor it drew.
TEST(AnchoredOverlay, ThePanelNamesItsAnchorForThePage) {
  WidgetTester tester;
  GlobalKey<> anchorKey;
  tester.pumpWidget(Navigator{
      .pages = {Page{.key = "home",
                     .child = Padding{.padding = {40, 300, 0, 0},
                                      .child = Align{.alignment = Alignment::topLeft(),
                                                     .child = SizedBox{.key = anchorKey, .width = 100, .height = 30}}}}}});
  HtmlRenderer renderer;
  std::string html;
  renderer.renderTo(*tester.binding().rootRender(), kScreen, html);  // the page has drawn the anchor
  const std::string anchorId = renderer.idOf(*anchorKey.currentContext()->findRenderObject());
  ASSERT_FALSE(anchorId.empty());
  auto panel = AnchoredOverlay::open(*anchorKey.currentContext(),
                                     {.placement = {.side = AnchorSide::above, .offset = Offset{0, -6}, .width = 150},
                                      .builder = [](BuildContext&) -> Widget { return Text{.data = "tip"}; }});
  tester.pump();
  html.clear();
  renderer.renderTo(*tester.binding().rootRender(), kScreen, html);
  EXPECT_NE(html.find("data-anchor=\"" + anchorId + "\""), std::string::npos) << html;
  EXPECT_NE(html.find("data-anchor-rect=\"40 300 100 30\""), std::string::npos) << html;
  panel->close();
}

TEST(AnchoredOverlay, AnOwnerCanTakeTheOutsideTapToAnimateOutFirst) {
  WidgetTester tester;
  GlobalKey<> anchorKey;
  tester.pumpWidget(
      Navigator{.pages = {Page{.key = "home",
                               .child = Center{.child = SizedBox{.key = anchorKey, .width = 100, .height = 30}}}}});
  int outside = 0;
  auto panel = AnchoredOverlay::open(
      *anchorKey.currentContext(),
      {.builder = [](BuildContext&) -> Widget { return Text{.data = "list"}; }, .onTapOutside = [&] { ++outside; }});
  tester.pump();
  tester.tapAt({5, 5});
  tester.pump();
  EXPECT_EQ(outside, 1);
  EXPECT_TRUE(panel->isOpen());  // still there until the owner's animation ends
  panel->close();
  tester.pump();
  EXPECT_FALSE(tester.any(find::text("list")));
}

}  // namespace
}  // namespace dropdown_button_test
}  // namespace plannora::ui
