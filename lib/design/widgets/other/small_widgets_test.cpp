// The small shared pieces: the painted box, the alert-sound row, the focus-timer card, the
// sign-in header, the rules and the sliver text.
#include <gtest/gtest.h>

#include "lib/design/buttons/custom_button.h"
#include "lib/design/design_testing.h"
#include "lib/design/widgets/other/custom_dividers.h"
#include "lib/design/widgets/other/custom_shape.h"
#include "lib/design/widgets/other/custom_toggle_view.h"
#include "lib/design/widgets/other/onboarding_screen_header.h"
#include "lib/design/widgets/other/pomodoro_timer_view_v3.h"
#include "lib/design/widgets/other/sliver_text.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/icon.h"
#include "platform/ui/navigator.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/stack.h"
#include "platform/ui/testing/widget_tester.h"
#include "platform/ui/text.h"
#include "platform/ui/toggles.h"

namespace plannora {
namespace small_widgets_test {
namespace {

using namespace ui;

// Puts a child under the light theme, for the tests that don't compare themes.
Widget light(Widget child) { return testing::themed(PlannoraThemeEnum::light, std::move(child)); }

// The shape has no size of its own here: it has to take the 120 by 44 of the box around it.
TEST(CustomShape, FillsItsRoomWithAFilledAndOutlinedRoundedBox) {
  WidgetTester t;
  // Fill and outline share one translucent tint, so the checks below compare both with the same
  // value.
  const Color tint = Color{0xFF0093F4}.withOpacity(0.1);
  t.pumpWidget(light(Center{.child = SizedBox{.width = 120,
                                              .height = 44,
                                              .child = CustomShape{.fillColor = tint, .borderColor = tint, .radius = 12}}}));
  // The painted button's size is read, not the outer box's, so this shows the shape really fills
  // its room.
  EXPECT_EQ(t.getSize(find::byType<RenderCustomButton>()), (Size{120, 44}));
  const Container& box = t.widget<Container>(find::byType<Container>());
  EXPECT_EQ(box.decoration->color, tint);
  EXPECT_EQ(box.decoration->border, Border::all(tint, 1));
  EXPECT_EQ(box.decoration->borderRadius, BorderRadius::circular(12));
  EXPECT_EQ(t.widget<RenderCustomButton>(find::byType<RenderCustomButton>()).shape, ButtonShape::rectangle);
}

// Runs once from off and once from on, so the reported value is shown to be the opposite of the
// current one and not a constant.
TEST(CustomToggleView, TheSwitchShowsTheValueAndReportsTheOther) {
  for (bool value : {false, true}) {
    SCOPED_TRACE(value);
    std::vector<bool> changes;
    WidgetTester t;
    // The handler records the change without rebuilding the row, so the value passed in stays as
    // it was.
    t.pumpWidget(light(Column{.children = {CustomToggleView{.value = value,
                                                            .onChanged = [&](bool v) { changes.push_back(v); }}}}));
    EXPECT_TRUE(t.any(find::text("Alert Sound")));
    EXPECT_EQ(t.widget<Switch>(find::byType<Switch>()).activeColor, (Color{0xFF0093F4}));
    EXPECT_EQ(t.widget<Switch>(find::byType<Switch>()).value, value);
    t.tap(find::byType<Switch>());
    t.pumpAndSettle();
    // Comparing the whole list also catches a tap reported twice.
    EXPECT_EQ(changes, std::vector<bool>{!value});
  }
}

// Both themes are run because the card's hairline colour depends on the theme, while the button's
// gradient is expected to be the same in each.
TEST(PomodoroTimerViewV3, TheCardInvitesToASessionAndItsButtonStartsOne) {
  struct Case {
    PlannoraThemeEnum theme;
    Color hairline;
  };
  // The hairline has the same low alpha, 0x0F, in both themes: over black in the light one, over
  // white in the dark one.
  for (const Case& c : {Case{PlannoraThemeEnum::light, Color{0x0F000000}}, Case{PlannoraThemeEnum::dark, Color{0x0FFFFFFF}}}) {
    SCOPED_TRACE(c.theme == PlannoraThemeEnum::dark ? "dark" : "light");
    int starts = 0;
    WidgetTester t;
    t.pumpWidget(testing::themed(c.theme, Column{.children = {PomodoroTimerViewV3{.onStart = [&] { ++starts; }}}}));
    EXPECT_TRUE(t.any(find::text("Pomodoro Timer")));
    EXPECT_TRUE(t.any(find::text("Boost your productivity by alternating study sessions with regular breaks.")));
    // The card is the outermost container, so it comes first; the tile's container lies inside it.
    const Container& card = t.widget<Container>(find::byType<Container>().first());
    EXPECT_EQ(card.decoration->border->top.color, c.hairline);
    EXPECT_EQ(card.padding, EdgeInsets::all(14));
    const CustomButton& start = t.widget<CustomButton>(find::byType<CustomButton>());
    // The button's width is given in screen units, so 170 here means a horizontal scale of 1 on
    // the test's surface. The 37 of height is not scaled.
    EXPECT_EQ(start.width, 170);
    EXPECT_EQ(start.height, 37);
    EXPECT_EQ(start.gradient->colors, (std::vector<Color>{Color{0xFF7B5FC4}, Color{0xFF9B7FE4}}));
    EXPECT_EQ(t.widget<Icon>(find::byType<Icon>()).size, 10);
    EXPECT_EQ(t.widget<Image>(find::byType<Image>()).source.path, PomodoroTimerViewV3::kIcon);
    // The tap goes to the label inside the button, which shows that the text does not keep it from
    // reaching onStart.
    t.tap(find::text("Start study session"));
    t.pumpAndSettle();
    EXPECT_EQ(starts, 1);
  }
}

// The header is shown once as the root page and once pushed over "Home", as the back button
// depends on whether there is a route to return to.
TEST(OnboardingScreenHeader, PicturesLogoAndABackButtonOnlyWhenThereIsAWayBack) {
  for (bool pushed : {false, true}) {
    SCOPED_TRACE(pushed ? "pushed" : "first page");
    GlobalKey<NavigatorState> navigator;
    WidgetTester t;
    Widget header = Column{.children = {OnboardingScreenHeader{}}};
    t.pumpWidget(testing::themed(PlannoraThemeEnum::dark,
                                 Navigator{.key = navigator,
                                           .pages = {Page{.key = "home", .child = pushed ? Widget(Text{.data = "Home"}) : header}}}));
    // The push needs the navigator's state, which exists once the tree above has been pumped.
    if (pushed) navigator.currentState()->pushRoute(std::make_shared<PageRoute>(Page{.key = "sign-in", .child = header}));
    t.pumpAndSettle();
    EXPECT_EQ(t.getSize(find::byType<OnboardingScreenHeader>()), (Size{393, 340}));
    std::vector<std::string> pictures;
    // Collects the image paths in the order the finder returns them, for comparison as one list.
    for (Element* e : t.findAll(find::descendant(find::byType<OnboardingScreenHeader>(), find::byType<Image>())))
      pictures.push_back(e->widget().as<Image>()->source.path);
    // Guards the begin() + 4 below, which would run past the end of a shorter list. Further
    // pictures are allowed and not compared.
    ASSERT_GE(pictures.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(pictures.begin(), pictures.begin() + 4),
              (std::vector<std::string>{"assets/images/book_image.png", "assets/images/gradient_overlay_dark.png",
                                        "assets/images/gradient_overlay_dark.png", "assets/svgs/app_icon_without_title.svg"}));
    // The tile is picked out by its fill colour. Containers without a decoration are passed over
    // before the colour is read.
    const Rect logo = t.getRect(find::byWidgetPredicate("the logo tile", [](const Widget& w) {
      const Container* box = w.as<Container>();
      return box && box->decoration && box->decoration->color == Color{0xFF0F116C};
    }));
    EXPECT_EQ(logo.size(), (Size{142, 142}));
    EXPECT_NEAR(logo.center().dx, 393 / 2.0, 0.5);
    // Present exactly when the header's page was pushed.
    EXPECT_EQ(t.any(find::bySemanticsLabel("Back")), pushed);
    if (pushed) {
      t.tap(find::bySemanticsLabel("Back"));
      t.pumpAndSettle();
      EXPECT_TRUE(t.any(find::text("Home")));
    }
  }
}

// The keys tell the two plain rules apart from the dividers that the "Or" separator builds for
// itself.
TEST(CustomDividers, RulesAndTheOrSeparator) {
  WidgetTester t;
  t.pumpWidget(light(Column{.children = {CustomDivider{.key = ValueKey("rule"), .color = Color{0xFF112233},
                                                       .padding = EdgeInsets::symmetric(16, 8)},
                                         CustomDivider2{.key = ValueKey("rule2"), .margin = EdgeInsets::symmetric(10, 0)},
                                         CustomOrWidget{}}}));
  const Rect rule = t.getRect(find::descendant(find::byKey(ValueKey("rule")), find::byType<Container>()));
  // The padding lies outside the painted rule: it starts at 16, 8 and is 393 - 2 * 16 = 361 wide
  // and 1 high.
  EXPECT_EQ(rule, (Rect{16, 8, 393 - 32, 1}));
  const Rect rule2 = t.getRect(find::descendant(find::byKey(ValueKey("rule2")), find::byType<Container>()));
  EXPECT_EQ(rule2.height, 1);
  EXPECT_EQ(t.widget<Container>(find::descendant(find::byKey(ValueKey("rule2")), find::byType<Container>())).color,
            CustomDivider2::kColor);
  EXPECT_TRUE(t.any(find::text("Or")));
  const auto& sides = t.findAll(find::descendant(find::byType<CustomOrWidget>(), find::byType<CustomDivider>()));
  // Stops the test before sides[0] is read if the separator has no dividers.
  ASSERT_EQ(sides.size(), 2u);
  EXPECT_EQ(sides[0]->widget().as<CustomDivider>()->color, Color{0xFF000000}.withOpacity(0.6));
  // "Or" in the middle of the 393 width means that both sides take up equal room.
  EXPECT_NEAR(t.getRect(find::text("Or")).center().dx, 393 / 2.0, 0.5);
}

// The text is placed straight in the sliver list, beside an adapter that wraps an ordinary box.
TEST(SliverText, IsATextAmongTheSlivers) {
  WidgetTester t;
  t.pumpWidget(light(CustomScrollView{.slivers = {SliverText{.text = "Recent searches", .style = {.fontSize = 18}},
                                                  SliverToBoxAdapter{.child = SizedBox{.height = 40}}}}));
  EXPECT_EQ(t.textStyle(find::text("Recent searches")).fontSize, 18);
  // As the first sliver of an unscrolled view, the text starts at the very top, with no space
  // added above it.
  EXPECT_EQ(t.getRect(find::text("Recent searches")).top, 0);
}

}  // namespace
}  // namespace small_widgets_test
}  // namespace plannora
