// The primary buttons and the form footer as a user meets them: enabled, disabled and loading
// buttons, and Cancel's "Are you sure" before a form is thrown away.
#include <gtest/gtest.h>

#include "lib/design/buttons/button_surface.h"
#include "lib/design/buttons/primary_button_view.h"
#include "lib/design/buttons/save_and_cancel_row_buttons.h"
#include "lib/design/design_testing.h"
#include "lib/design/widgets/common/bouncing_container.h"
#include "platform/ui/container.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/navigator.h"
#include "platform/ui/refresh_indicator.h"
#include "platform/ui/route.h"
#include "platform/ui/testing/widget_tester.h"
#include "platform/ui/text.h"

namespace plannora {
namespace buttons_test {
namespace {

namespace find = ui::find;
using testing::themed;

// Reads the decoration from the Container beneath the button, so the tests check what is really
// drawn and not the values the button was given.
ui::BoxDecoration boxOf(ui::WidgetTester& tester, const ui::Finder& button) {
  return tester.widget<ui::Container>(find::descendant(button, find::byType<ui::Container>())).effectiveDecoration();
}

// Runs the three states through the same steps, each with a fresh tester and tap counter so that
// no case can influence the next.
TEST(PrimaryButtonView, EnabledDisabledAndLoading) {
  struct Case {
    const char* note;
    bool hasAction;
    bool isLoading;
    // Kept apart from hasAction because a loading button has an action and still must not run it.
    bool tapCounts;
    bool showsLoader;
    ui::Color fill, border, label;
  };
  // Serves as fill and border of both the enabled and the loading button, which shows that loading
  // keeps the enabled look. Only the button without an action fades, to a 10 % fill and a 30 %
  // black label.
  const ui::Color accent{0xFF0093F4};
  const Case cases[] = {
      {"enabled", true, false, true, false, accent, accent, ui::Colors::white},
      {"no action: disabled", false, false, false, false, accent.withOpacity(0.1), ui::Colors::transparent,
       ui::Colors::black.withOpacity(0.3)},
      {"loading ignores taps even with an action", true, true, false, true, accent, accent, ui::Colors::white},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    int taps = 0;
    ui::WidgetTester tester;
    std::function<void()> action;
    // Without an action the std::function stays empty, which is what makes the button disabled.
    if (c.hasAction) action = [&] { ++taps; };
    tester.pumpWidget(themed(PlannoraThemeEnum::light,
                             ui::Center{.child = PrimaryButtonView{.key = ui::ValueKey("button"),
                                                                   .onPressed = action,
                                                                   .text = "Save",
                                                                   .isLoading = c.isLoading}}));
    const ui::Finder button = find::byKey(ui::ValueKey("button"));
    EXPECT_EQ(tester.any(find::byKey(ui::ValueKey("buttonLoader"))), c.showsLoader);
    // Loader and label exclude each other: exactly one of them is on screen in each case.
    EXPECT_EQ(tester.any(find::text("Save")), !c.showsLoader);
    // While loading there is no label whose style could be read, so the colour is checked only in
    // the other cases.
    if (!c.showsLoader) EXPECT_EQ(tester.textStyle(find::text("Save")).color, c.label);
    const ui::BoxDecoration box = boxOf(tester, button);
    EXPECT_EQ(box.color, c.fill);
    // An assertion, because the border is dereferenced on the next line. The disabled button
    // passes it too: its border exists but is transparent.
    ASSERT_TRUE(box.border);
    EXPECT_EQ(box.border->top.color, c.border);
    EXPECT_EQ(tester.getSize(button).height, 45);
    // The Center around the button does not force a width on it, so the full width comes from the
    // button itself.
    EXPECT_EQ(tester.getSize(button).width, 393);  // full width by default
    EXPECT_EQ(tester.enabled(button), c.tapCounts);
    // The tap is sent in every case; for the disabled and loading buttons the count must stay 0.
    tester.tap(button);
    tester.pumpAndSettle();
    EXPECT_EQ(taps, c.tapCounts ? 1 : 0);
  }
}

// Follows one press through its stages: down, held until the shrink is over, then up. The disabled
// surface goes through the same events and must keep its scale of 1.0 throughout.
TEST(ButtonSurface, PressBouncesLikeEveryTappableSurfaceAndADisabledOneDoesNot) {
  struct Case {
    const char* note;
    bool enabled;
    double pressedScale;  // once the shrink has run its 200 ms
  };
  const Case cases[] = {{"enabled", true, 0.8}, {"disabled", false, 1.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    int taps = 0;
    ui::WidgetTester tester;
    std::function<void()> onTap;
    if (c.enabled) onTap = [&] { ++taps; };
    tester.pumpWidget(themed(
        PlannoraThemeEnum::light,
        ui::Center{.child = ButtonSurface{.onTap = onTap, .width = 120, .height = 45, .child = ui::Text{.data = "Go"}}}));
    EXPECT_EQ(tester.count(ui::find::byType<BouncingContainer>()), 1u) << "the one press effect of CustomInkWell";
    EXPECT_EQ(tester.enabled(ui::find::text("Go")), c.enabled);
    ui::Offset centre = tester.getCenter(ui::find::text("Go"));
    // A separate down event holds the press, so the scale can be read while the finger is still on
    // the surface; a complete tap would already have released it.
    tester.sendPointer({ui::PointerEvent::Kind::down, 1, centre});
    tester.pump(std::chrono::milliseconds(200));
    // Taken once and read again after the release, so both readings come from the same state
    // object.
    auto& bounce = tester.state<BouncingContainerState>(ui::find::byType<BouncingContainer>());
    EXPECT_NEAR(bounce.currentScale(), c.pressedScale, 1e-6);
    // Releasing at the same point with the same pointer number completes the tap, which counts
    // only when enabled. Settling then lets the scale return to 1.0.
    tester.sendPointer({ui::PointerEvent::Kind::up, 1, centre});
    tester.pumpAndSettle();
    EXPECT_NEAR(bounce.currentScale(), 1.0, 1e-6);
    EXPECT_EQ(taps, c.enabled ? 1 : 0);
  }
}

// The Center leaves the height open, so 56 is the button's own choice.
TEST(PrimaryButtonViewV3, FixedHeightAndSemiBoldLabel) {
  ui::WidgetTester tester;
  tester.pumpWidget(themed(PlannoraThemeEnum::dark, ui::Center{.child = PrimaryButtonViewV3{.key = ui::ValueKey("b"),
                                                                                             .onPressed = [] {},
                                                                                             .text = "Next"}}));
  EXPECT_EQ(tester.getSize(find::byKey(ui::ValueKey("b"))).height, 56);
  EXPECT_EQ(tester.textStyle(find::text("Next")).fontWeight, ui::FontWeight::w600);
  EXPECT_EQ(tester.textStyle(find::text("Next")).fontSize, 15);
}

// Pumps the same button twice in one tester, first loading and then idle, so the second half also
// shows that a button recovers when loading ends.
TEST(PrimaryButtonViewV2, LoadingShowsTheLoaderAndIgnoresTaps) {
  int taps = 0;
  ui::WidgetTester tester;
  // The action is passed in both states, so a count of 0 while loading proves that the flag alone
  // blocks the tap.
  auto pump = [&](bool loading) {
    tester.pumpWidget(themed(PlannoraThemeEnum::light,
                             ui::Center{.child = PrimaryButtonViewV2{.key = ui::ValueKey("b"),
                                                                     .onPressed = [&] { ++taps; },
                                                                     .isLoading = loading,
                                                                     .text = "Continue"}}));
  };
  pump(true);
  EXPECT_TRUE(tester.any(find::byKey(ui::ValueKey("buttonLoader"))));
  tester.tap(find::byKey(ui::ValueKey("b")));
  tester.pumpAndSettle();
  EXPECT_EQ(taps, 0);
  pump(false);
  EXPECT_EQ(boxOf(tester, find::byKey(ui::ValueKey("b"))).border->top.width, 2);
  tester.tap(find::text("Continue"));
  tester.pumpAndSettle();
  EXPECT_EQ(taps, 1);
}

// A form page pushed over a home page, with the footer at its bottom.
struct FormScreen {
  ui::WidgetTester tester;
  ui::GlobalKey<ui::NavigatorState> navigator;
  int saves = 0;
  // Home lies under the form so that closing the form leaves something recognisable on screen. An
  // empty onCancel selects the footer's own confirmation dialog.
  void open(bool loading, bool vertical = false, std::function<void()> onCancel = {}) {
    tester.pumpWidget(themed(PlannoraThemeEnum::light,
                             ui::Navigator{.key = navigator,
                                           .pages = {ui::Page{.key = "home", .child = ui::Text{.data = "Home"}}}}));
    // The navigator's state exists only after the pumpWidget above has mounted it, so the push has
    // to come second. The save callback captures this FormScreen, which must therefore stay in
    // place while the form is shown.
    navigator.currentState()->pushRoute(std::make_shared<ui::PageRoute>(
        ui::Page{.key = "form",
                 .child = ui::Center{.child = SaveAndCancelRowButtons{.saveText = "Save Task",
                                                                      .isLoading = loading,
                                                                      .onSave = [this] { ++saves; },
                                                                      .onCancel = std::move(onCancel),
                                                                      .isVertical = vertical}}}));
    // Lets the page transition finish, so that later taps and position checks meet the form at
    // rest.
    tester.pumpAndSettle();
  }
};

// Goes through the dialog twice, since answering No must leave a form on which Cancel can ask
// again.
TEST(SaveAndCancelRowButtons, CancelAsksBeforeTheFormIsThrownAway) {
  FormScreen s;
  s.open(false);
  // In the default horizontal layout Cancel stands to the left of Save.
  EXPECT_LT(s.tester.getRect(find::text("Cancel")).left, s.tester.getRect(find::text("Save Task")).left);
  s.tester.tap(find::text("Cancel"));
  s.tester.pumpAndSettle();
  // An assertion, because the steps that follow tap the dialog's own buttons.
  ASSERT_TRUE(s.tester.any(find::text("Are you sure")));

  s.tester.tap(find::text("No"));  // keeps the form open
  s.tester.pumpAndSettle();
  EXPECT_FALSE(s.tester.any(find::text("Are you sure")));
  EXPECT_TRUE(s.tester.any(find::text("Save Task")));

  s.tester.tap(find::text("Cancel"));
  s.tester.pumpAndSettle();
  s.tester.tap(find::text("Yes"));  // closes the dialog, then the form
  s.tester.pumpAndSettle();
  EXPECT_FALSE(s.tester.any(find::text("Are you sure")));
  EXPECT_FALSE(s.tester.any(find::text("Save Task")));
  EXPECT_TRUE(s.tester.any(find::text("Home")));
  // Leaving through Cancel must not save on the way out.
  EXPECT_EQ(s.saves, 0);
}

// Opens the footer loading and vertical at once, so one screen covers both the blocked Cancel and
// the stacked order.
TEST(SaveAndCancelRowButtons, WhileSavingCancelDoesNothingAndSaveShowsTheLoader) {
  FormScreen s;
  s.open(true, true);
  EXPECT_TRUE(s.tester.any(find::byKey(ui::ValueKey("buttonLoader"))));
  EXPECT_FALSE(s.tester.any(find::text("Save Task")));
  EXPECT_EQ(s.tester.textStyle(find::text("Cancel")).color, ui::Color{0xFF0093F4});  // still looks enabled
  s.tester.tap(find::text("Cancel"));
  s.tester.pumpAndSettle();
  // No dialog appeared, and Cancel still being there shows that the form was not closed either.
  EXPECT_FALSE(s.tester.any(find::text("Are you sure")));
  EXPECT_TRUE(s.tester.any(find::text("Cancel")));
  // Vertical: Save above Cancel.
  EXPECT_LT(s.tester.getRect(find::byKey(ui::ValueKey("saveButton"))).top,
            s.tester.getRect(find::byKey(ui::ValueKey("cancelButton"))).top);
}

// A caller's onCancel replaces the dialog. It does not close the form by itself, which is why Save
// Task can still be tapped straight afterwards.
TEST(SaveAndCancelRowButtons, TheCallersCancelAndSave) {
  FormScreen s;
  int cancels = 0;
  s.open(false, false, [&] { ++cancels; });
  s.tester.tap(find::text("Cancel"));
  s.tester.tap(find::text("Save Task"));
  s.tester.pumpAndSettle();
  EXPECT_EQ(cancels, 1);
  EXPECT_EQ(s.saves, 1);
  EXPECT_FALSE(s.tester.any(find::text("Are you sure")));
}

}  // namespace
}  // namespace buttons_test
}  // namespace plannora
