// The tab bar as the tab host uses it: n + 1 slots with the middle one left to the raised
// button, taps reported per slot, the highlight's place and size, and its slide between slots
// on the manual clock.
#include "lib/design/widgets/tab_bar/custom_style15_bottom_bar.h"

#include <gtest/gtest.h>

#include "lib/design/design_testing.h"
#include "lib/design/widgets/tab_bar/glass_layer.h"
#include "platform/ui/container.h"
#include "platform/ui/implicit_animations.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/stack.h"
#include "platform/ui/testing/widget_tester.h"
#include "platform/ui/text.h"

namespace plannora {
namespace custom_style15_bottom_bar_test {
namespace {

using namespace ui;

const Color kActive{0xFF0093F4}, kInactive{0xFF8A9BB4};

// The items share the same two icons, so the tests tell tabs apart by label. The label is also the
// title when `titled` is set; otherwise it exists only for semantics.
std::vector<CustomNavBarItem> tabs(std::vector<std::string> labels, bool titled = false) {
  std::vector<CustomNavBarItem> out;
  for (std::string& label : labels)
    out.push_back({.activeIcon = "assets/bottom_tab_icons/home_active.svg",
                   .inactiveIcon = "assets/bottom_tab_icons/home_inactive.svg",
                   .title = titled ? label : "",
                   .activeForegroundColor = kActive,
                   .inactiveForegroundColor = kInactive,
                   .textStyle = {.fontSize = 12},
                   .semanticsLabel = label});
  return out;
}

// The bar's callbacks write here through a raw pointer, so each test declares its Taps before the
// tester and it outlives the widget tree.
struct Taps {
  std::vector<int> selected;
  int middle = 0, extra = 0;
};

// Leaves navBarHeight and itemHeight at their defaults of 70 and 58, on which the sizes expected
// below depend.
Widget bar(std::vector<CustomNavBarItem> items, int selected, Taps* taps, PlannoraThemeEnum theme = PlannoraThemeEnum::light) {
  return testing::themed(theme, Align{.alignment = Alignment::bottomCenter(),
                                      .child = CustomStyle15BottomBar{
                                          .items = std::move(items),
                                          .selectedIndex = selected,
                                          .onItemSelected = [taps](int i) { taps->selected.push_back(i); },
                                          .extraIcon = "assets/bottom_tab_icons/ai_inactive.svg",
                                          .onExtraTap = [taps] { ++taps->extra; },
                                          .onMiddleTap = [taps] { ++taps->middle; }}});
}

// The key sits on the animated widget, whose alignment is the target. The Align beneath it carries
// the value of the current frame, which is what the slide test has to read.
Finder highlight() { return find::descendant(find::byKey(ValueKey("highlight")), find::byType<Align>()).first(); }

TEST(CustomStyle15BottomBar, FourItemsGiveFiveSlotsWithTheMiddleOneUnderTheButton) {
  Taps taps;
  WidgetTester t;
  t.pumpWidget(bar(tabs({"Home", "Calendar", "New entry", "Apps"}), 0, &taps));
  // Slots are equal shares of the bar (393 less 20 at each side) in the order 0, 1, middle, 3, extra.
  const double slot = (393.0 - 40) / 5;
  const double barLeft = 20;
  struct Case {
    const char* label;
    double slotIndex;
  };
  for (const Case& c : {Case{"Home", 0}, Case{"Calendar", 1}, Case{"Apps", 3}, Case{"Assistant", 4}}) {
    SCOPED_TRACE(c.label);
    // A tap target fills its slot, so its left edge is the slot's: Calendar starts at 20 + 70.6 =
    // 90.6.
    EXPECT_NEAR(t.getRect(find::bySemanticsLabel(c.label)).left, barLeft + c.slotIndex * slot, 0.01);
  }
  // The middle button sits over slot 2, lifted 2 above the bar's centre line.
  const Rect button = t.getRect(find::bySemanticsLabel("New entry"));
  // Two and a half slots is the middle of slot 2: 20 + 176.5 = 196.5, half of the 393-wide screen.
  EXPECT_NEAR(button.center().dx, barLeft + 2.5 * slot, 0.01);
  EXPECT_EQ(button.width, 58);
  const Rect surface = t.getRect(find::byType<GlassLayer>());
  EXPECT_NEAR(button.center().dy, surface.center().dy - 2, 0.01);
  EXPECT_EQ(surface.height, 70);

  t.tap(find::bySemanticsLabel("Apps"));
  t.tap(find::bySemanticsLabel("Home"));  // the selected tab is reported too
  t.tap(find::bySemanticsLabel("New entry"));
  t.tap(find::bySemanticsLabel("Assistant"));
  t.pump();
  // The indices are in tap order. The middle button and the extra slot have callbacks of their own
  // and add nothing to this list.
  EXPECT_EQ(taps.selected, (std::vector<int>{3, 0})) << "tab 2 is reached only through the middle button";
  EXPECT_EQ(taps.middle, 1);
  EXPECT_EQ(taps.extra, 1);
}

// The second of six gives 1 × 2 ÷ 5 - 1 = -0.6. The single slot needs its own row because the
// formula would divide zero by zero there.
TEST(CustomStyle15BottomBar, HighlightAlignmentRunsFromTheFirstSlotToTheLast) {
  struct Case {
    const char* note;
    int selected, slots;
    double alignment;
  };
  const Case cases[] = {
      {"first slot: far left", 0, 5, -1},      {"last slot: far right", 4, 5, 1},
      {"middle of five", 2, 5, 0},             {"second of six", 1, 6, -0.6},
      {"a single slot sits in the centre", 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    // Allows for the last bits of rounding, which a value such as -0.6 needs.
    EXPECT_DOUBLE_EQ(highlightAlignment(c.selected, c.slots), c.alignment);
  }
}

TEST(CustomStyle15BottomBar, HighlightSizeIsTheInnerHeightLessTwelveWithinBounds) {
  struct Case {
    double innerHeight, size;
  };
  // 100 less 12 is 88 and is cut to 60; 40 gives 28 and is raised to 32; 58 gives 46, between the
  // bounds. 72 and 44 land exactly on the upper and lower bound.
  for (const Case& c : {Case{100, 60}, Case{40, 32}, Case{58, 46}, Case{72, 60}, Case{44, 32}}) {
    SCOPED_TRACE(c.innerHeight);
    EXPECT_EQ(highlightSize(c.innerHeight), c.size);
  }
}

TEST(CustomStyle15BottomBar, HighlightSlidesToTheNewTabOverThreeHundredMilliseconds) {
  Taps taps;
  const auto items = tabs({"Home", "Calendar", "New entry", "Apps"});
  WidgetTester t;
  t.pumpWidget(bar(items, 0, &taps));
  EXPECT_EQ(t.widget<Align>(highlight()).alignment.x, -1);
  // The pill: a slot wide less 6 at each side, (70 − 12) − 12 tall, centred in the bar.
  const Finder pill = find::descendant(find::byKey(ValueKey("highlight")), find::byType<Container>()).first();
  const Rect pillRect = t.getRect(pill);
  EXPECT_NEAR(pillRect.width, (393.0 - 40) / 5 - 12, 0.01);
  EXPECT_EQ(pillRect.height, 46);
  EXPECT_NEAR(pillRect.center().dy, t.getRect(find::byType<GlassLayer>()).center().dy, 0.01);

  // Pumped into the same tester with the same key, so the highlight keeps its state and slides
  // from slot 0 instead of appearing at slot 3.
  t.pumpWidget(bar(items, 3, &taps));
  t.pump(std::chrono::milliseconds(100));
  const double midway = t.widget<Align>(highlight()).alignment.x;
  // Only the open range between start and target is checked, so the test holds for other curves
  // that do not overshoot.
  EXPECT_GT(midway, -1);
  EXPECT_LT(midway, 0.5);
  // Together with the 100 above this makes 300 milliseconds, the full kSlideDuration, so the
  // alignment must have arrived.
  t.pump(std::chrono::milliseconds(200));
  EXPECT_DOUBLE_EQ(t.widget<Align>(highlight()).alignment.x, 0.5) << "slot 3 of five: 3 × 2 ÷ 4 − 1";
  // One frame is enough to find that nothing is scheduled; a slide still running would need more.
  EXPECT_EQ(t.pumpAndSettle(), 1) << "nothing left to animate";
}

TEST(CustomStyle15BottomBar, ItemsShowTheirIconInTheirColourAndATitleOnlyWhenGiven) {
  Taps taps;
  for (bool titled : {false, true}) {
    SCOPED_TRACE(titled ? "titled" : "icons only");
    WidgetTester t;
    // Calendar is selected and Home serves as the unselected tab. Neither is the middle item,
    // whose button shows the active icon whatever is selected.
    t.pumpWidget(bar(tabs({"Home", "Calendar", "New entry", "Apps"}, titled), 1, &taps));
    EXPECT_EQ(t.any(find::text("Calendar")), titled);
    EXPECT_EQ(t.any(find::text("Home")), titled);
    const Image& selected = t.widget<Image>(find::descendant(find::bySemanticsLabel("Calendar"), find::byType<Image>()));
    const Image& other = t.widget<Image>(find::descendant(find::bySemanticsLabel("Home"), find::byType<Image>()));
    EXPECT_EQ(selected.color, kActive);
    EXPECT_EQ(selected.source.path, "assets/bottom_tab_icons/home_active.svg");
    EXPECT_EQ(other.color, kInactive);
    EXPECT_EQ(other.source.path, "assets/bottom_tab_icons/home_inactive.svg");
    if (titled) {
      // The items' text style sets only a size, so this colour must come from the item's
      // foreground colour.
      EXPECT_EQ(t.textStyle(find::text("Calendar")).color, kActive);
    }
  }
}

TEST(CustomStyle15BottomBar, SurfaceColoursFollowTheThemesBrightness) {
  struct Case {
    PlannoraThemeEnum theme;
    Color top, bottom, border, highlight;
  };
  // The first two digits are the opacity times 255, rounded: 0.62 gives 158, or 9E, and 0.55 gives
  // 140, or 8C. The other digits are the base colour unchanged.
  const Case cases[] = {
      {PlannoraThemeEnum::light, Color{0x9EFFFFFF}, Color{0x8CF0F6FC}, Color{0xBFFFFFFF}, Color{0x292196F3}},
      {PlannoraThemeEnum::dark, Color{0x8C404A64}, Color{0x8C262E44}, Color{0x24FFFFFF}, Color{0x334FC3F7}},
  };
  Taps taps;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.theme == PlannoraThemeEnum::dark ? "dark" : "light");
    WidgetTester t;
    // A new tester for each theme, so the second case starts from a first build and not from a
    // change of theme.
    t.pumpWidget(bar(tabs({"Home", "Calendar", "New entry", "Apps"}), 0, &taps, c.theme));
    const Container& surface = t.widget<Container>(find::descendant(find::byType<GlassLayer>(), find::byType<Container>()));
    // std::get throws if the gradient is of another kind, so this line also checks that the fill
    // is linear.
    const auto& fill = std::get<LinearGradient>(*surface.decoration->gradient);
    EXPECT_EQ(fill.colors, (std::vector<Color>{c.top, c.bottom}));
    // Border::all gives the four sides the same colour, so the top one stands for the rest.
    EXPECT_EQ(surface.decoration->border->top.color, c.border);
    EXPECT_EQ(surface.decoration->boxShadow.size(), 3u);
    const Container& pill = t.widget<Container>(find::descendant(find::byKey(ValueKey("highlight")), find::byType<Container>()).first());
    EXPECT_EQ(pill.decoration->color, c.highlight);
  }
}

}  // namespace
}  // namespace custom_style15_bottom_bar_test
}  // namespace plannora
