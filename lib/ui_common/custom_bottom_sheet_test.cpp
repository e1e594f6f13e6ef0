// The standard sheets: their look, the value they close with, and the completion callback
// that runs before the caller sees that value.
#include "lib/ui_common/custom_bottom_sheet.h"

#include <gtest/gtest.h>

#include "lib/ui_common/screen_host_testing.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/theme.h"

namespace plannora {
namespace custom_bottom_sheet_test {
namespace {

using testing::ScreenHost;

// A sheet body whose button closes the sheet with "picked".
struct PickBody {
  ui::Widget build(ui::BuildContext& context) const {
    // The tap handler captures a pointer, not the context itself, and may use it only while this
    // body is mounted. The popped value is an explicit std::string because the tests read the
    // result as that type.
    ui::BuildContext* ctx = &context;
    return ui::SizedBox{.height = 200,
                        .child = ui::GestureDetector{.behavior = ui::HitTestBehavior::opaque,
                                                     .onTap = [ctx] { ui::Navigator::pop(*ctx, std::string("picked")); },
                                                     .child = ui::Text{.data = "Pick"}}};
  }
};

// A cast to a reference throws std::bad_cast when the top route is not a modal sheet, so a wrong
// route fails the test instead of giving a null. The reference belongs to the open route: use it
// before the sheet closes.
const ui::ModalBottomSheetRoute& topSheet(ScreenHost& host) {
  return dynamic_cast<const ui::ModalBottomSheetRoute&>(*host.navigator().currentRoute());
}

TEST(CustomBottomSheet, ClosesWithItsValueAfterTheCompletionCallback) {
  ScreenHost host;
  std::vector<std::string> events;
  // Empty until the task finishes; the inner optional then holds the sheet's value, or nothing
  // after a dismissal.
  std::optional<std::optional<std::string>> got;
  host.capture(showCustomBottomSheet<std::string>(
                   host.context(), PickBody{},
                   {.isScrollControlled = true, .whenComplete = [&] { events.push_back("whenComplete"); }}),
               got);
  host.tester.pump();
  const auto& options = topSheet(host).options();
  EXPECT_TRUE(options.isScrollControlled);
  EXPECT_EQ(options.borderRadius, ui::BorderRadius::onlyTop(20));
  EXPECT_EQ(options.clipBehavior, ui::Clip::antiAlias);
  // No theme is set in this test, so the light sheet colour is expected.
  EXPECT_EQ(options.backgroundColor, ui::Color{0xFFFFFFFF});

  // There is deliberately no pump between this tap and the next two checks. The callback runs
  // inside the pop, while the waiting caller resumes through a post that only the later pump
  // delivers.
  host.tester.tap(ui::find::text("Pick"));
  EXPECT_EQ(events, std::vector<std::string>{"whenComplete"});
  EXPECT_FALSE(got.has_value());  // the caller resumes after the callback
  host.tester.pump();
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(*got, "picked");
}

TEST(CustomBottomSheet, DismissedGivesNoneAndStillRunsTheCallback) {
  ScreenHost host;
  int completions = 0;
  std::optional<std::optional<std::string>> got;
  host.capture(showCustomBottomSheet<std::string>(host.context(), PickBody{}, {.whenComplete = [&] { ++completions; }}),
               got);
  host.tester.pump();
  EXPECT_FALSE(topSheet(host).options().isScrollControlled);
  // A point near the top left corner, away from the 200 high body at the bottom, so the tap
  // dismisses the sheet.
  host.tester.tapAt({10, 10});
  host.tester.pump();
  EXPECT_EQ(completions, 1);
  ASSERT_TRUE(got.has_value());
  // The task did finish (the outer optional is set), but without a value.
  EXPECT_FALSE(got->has_value());
}

TEST(CustomDraggableBottomSheet, DragsBetweenTheCallersSizesAndClosesWithItsValue) {
  ScreenHost host;
  std::optional<std::optional<std::string>> got;
  // No whenComplete is given, so this sheet also covers the path where no callback is registered.
  host.capture(showCustomDraggableBottomSheet<std::string>(
                   host.context(), PickBody{},
                   {.initialChildSize = 0.5, .minChildSize = 0.3, .maxChildSize = 0.9, .barrierColor = ui::Color{0x66000000}}),
               got);
  host.tester.pump();
  const auto& options = topSheet(host).options();
  // The radius was left out of the options, so the draggable sheet's own default of 10 applies,
  // not the 20 of the plain sheet.
  EXPECT_EQ(options.borderRadius, ui::BorderRadius::onlyTop(10));
  EXPECT_EQ(options.barrierColor, ui::Color{0x66000000});
  auto& sheet = host.tester.state<ui::DraggableScrollableSheetState>(ui::find::byType<ui::DraggableScrollableSheet>());
  EXPECT_DOUBLE_EQ(sheet.extent(), 0.5);
  // Drags much further than needed: on a screen 600 high, going from 0.5 to 0.9 takes 240 pixels.
  // The extent must stop at the caller's maximum.
  host.tester.drag(ui::find::text("Pick"), {0, -2000});
  host.tester.pump();
  EXPECT_DOUBLE_EQ(sheet.extent(), 0.9);

  // The body must still take taps after the drag.
  host.tester.tap(ui::find::text("Pick"));
  host.tester.pump();
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(*got, "picked");
}

TEST(CustomBottomSheet, UsesTheDarkSheetColourInTheDarkTheme) {
  ui::WidgetTester tester;
  ui::GlobalKey<testing::ScreenBodyState> screen;
  // The theme sits above the navigator, so a context inside the page finds the dark brightness.
  // The key supplies that context.
  tester.pumpWidget(ui::Theme{.data = {.brightness = ui::Brightness::dark},
                              .child = ui::Navigator{.pages = {ui::Page{.key = "home", .child = testing::ScreenBody{.key = screen}}}}});
  EXPECT_EQ(bottomSheetColor(*screen.currentContext()), ui::Color{0xFF1E2439});
}

}  // namespace
}  // namespace custom_bottom_sheet_test
}  // namespace plannora
