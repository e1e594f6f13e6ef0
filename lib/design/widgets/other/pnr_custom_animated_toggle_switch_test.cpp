// The segmented selector: the selected segment's look, taps on every segment reported, no
// transition, and a selection that matches no option.
#include "lib/design/widgets/other/pnr_custom_animated_toggle_switch.h"

#include <gtest/gtest.h>

#include "lib/design/design_testing.h"
#include "lib/design/widgets/common/custom_ink_well.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/testing/widget_tester.h"
#include "platform/ui/text.h"

namespace plannora {
namespace pnr_custom_animated_toggle_switch_test {
namespace {

using namespace ui;

// Finds the ink well under the segment's semantics label. It searches the tree at each call, so a
// check made after a new pump reads the current look.
const CustomInkWell& segment(WidgetTester& t, const std::string& option) {
  return t.widget<CustomInkWell>(find::descendant(find::bySemanticsLabel(option), find::byType<CustomInkWell>()));
}

// The handler writes through the pointer, so the vector has to outlive the tree; the tests declare
// it before the tester for that reason. The handler records the tap and does not rebuild the
// selector.
Widget selector(std::string selected, std::vector<std::string>* taps) {
  return testing::themed(PlannoraThemeEnum::light,
                         Align{.alignment = Alignment::topCenter(),
                               .child = PNRCustomAnimatedToggleSwitch{.options = {"Active", "Past"},
                                                                      .selectedOption = std::move(selected),
                                                                      .onChanged = [taps](const std::string& o) { taps->push_back(o); }}});
}

// Covers the look of both segments, their geometry, and the order in which taps are reported.
TEST(PNRCustomAnimatedToggleSwitch, TheSelectedSegmentIsFilledAndEveryTapIsReported) {
  std::vector<std::string> taps;
  WidgetTester t;
  t.pumpWidget(selector("Active", &taps));
  EXPECT_EQ(segment(t, "Active").color, (Color{0xFF0093F4}));
  EXPECT_EQ(segment(t, "Active").boxShadow.size(), 1u);
  EXPECT_EQ(t.textStyle(find::text("Active")).color, Colors::white);
  // Weight sets the two apart besides colour: 600 when selected, 500 when not.
  EXPECT_EQ(t.textStyle(find::text("Active")).fontWeight, FontWeight::w600);
  EXPECT_EQ(segment(t, "Past").color, Colors::transparent);
  EXPECT_TRUE(segment(t, "Past").boxShadow.empty());
  EXPECT_EQ(t.textStyle(find::text("Past")).fontWeight, FontWeight::w500);
  // Equal segments 6 apart inside a 54-tall track padded 4.
  const Rect a = t.getRect(find::bySemanticsLabel("Active")), p = t.getRect(find::bySemanticsLabel("Past"));
  EXPECT_EQ(a.width, p.width);
  // A tolerance is used here because the segment edges come from dividing the track's width.
  EXPECT_NEAR(p.left - a.right(), 6, 0.01);
  EXPECT_EQ(a.height, 54 - 8);

  // Nothing rebuilds between the taps, so "Active" is still the selected option when the second
  // tap lands on it. That is what makes the second entry a report from a selected segment.
  t.tap(find::text("Past"));
  t.tap(find::text("Active"));  // the selected one is reported too
  t.pump();
  EXPECT_EQ(taps, (std::vector<std::string>{"Past", "Active"}));
}

TEST(PNRCustomAnimatedToggleSwitch, ANewSelectionShowsAtOnce) {
  std::vector<std::string> taps;
  WidgetTester t;
  t.pumpWidget(selector("Active", &taps));
  // Updates the mounted selector in place, with no time pumped afterwards, so an animated fill
  // would still show its old colour in the next check.
  t.pumpWidget(selector("Past", &taps));
  EXPECT_EQ(segment(t, "Past").color, (Color{0xFF0093F4})) << "no transition: the first frame shows the new look";
  EXPECT_EQ(segment(t, "Active").color, Colors::transparent);
  EXPECT_EQ(t.pumpAndSettle(), 1);
}

TEST(PNRCustomAnimatedToggleSwitch, ASelectionMatchingNoOptionLeavesAllPlain) {
  std::vector<std::string> taps;
  WidgetTester t;
  // "Upcoming" is not among the two options the helper passes.
  t.pumpWidget(selector("Upcoming", &taps));
  for (const char* option : {"Active", "Past"}) {
    SCOPED_TRACE(option);
    EXPECT_EQ(segment(t, option).color, Colors::transparent);
    EXPECT_EQ(t.selected(find::bySemanticsLabel(option)), false);
  }
}

}  // namespace
}  // namespace pnr_custom_animated_toggle_switch_test
}  // namespace plannora
