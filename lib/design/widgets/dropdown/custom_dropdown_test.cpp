// The dropdown's selection rules (single, multiple, stale items) and its panel: opened under
// the trigger, kept on screen, closed by a tap outside after its reverse animation, and kept
// open while rows are tapped when asked to.
#include "lib/design/widgets/dropdown/custom_dropdown.h"

#include <gtest/gtest.h>

#include <string>

#include "lib/design/design_testing.h"
#include "lib/design/widgets/dropdown/default_dropdown_item_widget.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/navigator.h"
#include "platform/ui/testing/widget_tester.h"
#include "platform/ui/text.h"

namespace plannora {
namespace custom_dropdown_test {
namespace {

using namespace ui;
using Item = DropdownItem<std::string>;
using Controller = DropdownController<std::string>;

// What the controller reported, one entry per callback run, so a test can check both how often it
// was called and with what.
struct Calls {
  std::vector<Item> single;
  std::vector<std::vector<Item>> multi;
};

// Wires both callbacks whatever the mode, so a test can also check that the other one stayed
// silent. They hold `calls` by reference, so it has to outlive every toggle.
std::shared_ptr<Controller> makeController(std::vector<Item> items, bool multi, Calls& calls) {
  return std::make_shared<Controller>(
      std::move(items),
      Controller::Options{.enableMultiSelection = multi,
                          .onSelectionChanged = [&calls](const Item& item) { calls.single.push_back(item); },
                          .onMultiSelectionChanged = [&calls](const std::vector<Item>& items) { calls.multi.push_back(items); }});
}

TEST(DropdownController, SingleSelectionMovesToTheTappedItemAndReportsItSelected) {
  Calls calls;
  auto c = makeController({{"A", true}, {"B"}, {"C"}}, false, calls);
  // The lookup compares value and flag, so B is passed as it stands in the list, unselected.
  c->toggleItemSelection({"B", false});
  EXPECT_EQ(c->items(), (std::vector<Item>{{"A", false}, {"B", true}, {"C", false}}));
  ASSERT_EQ(calls.single.size(), 1u);
  // The callback sees the item as it is now, so the owner reads the new selection from it.
  EXPECT_EQ(calls.single[0], (Item{"B", true}));
  EXPECT_TRUE(calls.multi.empty());

  // Tapping the selected item keeps it selected.
  c->toggleItemSelection({"B", true});
  EXPECT_EQ(c->selectedItems(), (std::vector<Item>{{"B", true}}));
  // The second tap leaves the selection as it was but still runs the callback, hence two reports.
  EXPECT_EQ(calls.single.size(), 2u);
}

TEST(DropdownController, MultipleSelectionFlipsOneItemAndReportsTheSelectionInListOrder) {
  Calls calls;
  // A and C start selected and B, between them, is tapped last. The report must still read A, B,
  // C, which tells list order from tap order.
  auto c = makeController({{"A", true}, {"B"}, {"C", true}}, true, calls);
  c->toggleItemSelection({"B", false});
  ASSERT_EQ(calls.multi.size(), 1u);
  EXPECT_EQ(calls.multi[0], (std::vector<Item>{{"A", true}, {"B", true}, {"C", true}}));
  // Only A flips; B and C keep their state, so three selected items become two.
  c->toggleItemSelection({"A", true});
  EXPECT_EQ(calls.multi[1], (std::vector<Item>{{"B", true}, {"C", true}}));
  EXPECT_EQ(c->selectedCount(), 2);
  EXPECT_TRUE(calls.single.empty());
}

// An item is found only when both its value and its flag match, so {"A", false} misses the list's
// {"A", true} just as the unknown "Z" does.
TEST(DropdownController, AStaleOrUnknownItemChangesNothing) {
  struct Case {
    const char* note;
    bool multi;
    Item item;
  };
  const Case cases[] = {
      {"single: a copy in its old selection state", false, {"A", false}},
      {"multi: a copy in its old selection state", true, {"A", false}},
      {"an item never in the list", false, {"Z", false}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.note);
    Calls calls;
    auto c = makeController({{"A", true}, {"B"}}, k.multi, calls);
    int notified = 0;
    // Equal items alone would not show that the list was left untouched. A miss returns before
    // setValue(), so the listener must not run at all.
    c->dropdownItems()->addListener([&] { ++notified; });
    c->toggleItemSelection(k.item);
    EXPECT_EQ(c->items(), (std::vector<Item>{{"A", true}, {"B", false}}));
    EXPECT_EQ(notified, 0);
    EXPECT_TRUE(calls.single.empty());
    EXPECT_TRUE(calls.multi.empty());
  }
}

TEST(DropdownController, FirstAndLastCompareValuesOnly) {
  std::vector<Item> items{{"A", true}, {"B"}, {"C"}};
  EXPECT_TRUE(isFirst(items, Item{"A", false}));
  EXPECT_FALSE(isFirst(items, Item{"B", false}));
  EXPECT_TRUE(isLast(items, Item{"C", true}));
  // With an empty list the emptiness check answers before back() is read.
  EXPECT_FALSE(isLast(std::vector<Item>{}, Item{"C", true}));
}

// A page holding a dropdown at `left`, 100 from the top, 60 x 40.
struct DropdownPage {
  std::shared_ptr<Controller> controller;
  double left = 20;
  bool keepOpen = false;
  std::optional<double> panelWidth;
  Widget build(BuildContext&) const {
    auto c = controller;
    return Padding{
        .padding = {left, 100, 0, 0},
        .child = Align{.alignment = Alignment::topLeft(),
                       .child = SizedBox{
                           .width = 60,
                           .height = 40,
                           .child = CustomDropdown<std::string>{
                               .controller = controller,
                               .dropdownStyle = {.elevation = 2, .width = panelWidth},
                               .itemBuilder = [c](BuildContext&, const Item& item, int, bool selected) -> Widget {
                                 // The position is worked out from the controller's list each time
                                 // a row is built. In a list of one item both flags are true.
                                 return DefaultDropdownItemWidget{.isSelected = selected,
                                                                  .isFirst = isFirst(c->items(), item),
                                                                  .isLast = isLast(c->items(), item),
                                                                  .text = item.value};
                               },
                               .keepOpenOnSelection = keepOpen}}}};
  }
};

Widget pageOf(DropdownPage page) { return Navigator{.pages = {ui::Page{.key = "home", .child = std::move(page)}}}; }

// Looks for the panel in the widget tree instead of asking isOpen(), so it tells when the overlay
// has really gone.
bool panelOpen(WidgetTester& t) { return t.any(find::byType<AnchoredPanel>()); }

TEST(CustomDropdown, OpensUnderTheTriggerPicksAndClosesAfterItsAnimation) {
  Calls calls;
  auto c = makeController({{"Math"}, {"Art"}}, false, calls);
  WidgetTester t;
  t.pumpWidget(testing::themed(PlannoraThemeEnum::light, pageOf(DropdownPage{.controller = c})));
  EXPECT_TRUE(t.any(find::text("0 selected")));
  t.tap(find::text("0 selected"));
  // Runs the opening to its end, so the row position read below is the final one.
  t.pumpAndSettle();
  ASSERT_TRUE(panelOpen(t));
  Rect row = t.getRect(find::text("Math"));
  EXPECT_GE(row.top, 140);  // under the trigger (100 + 40)

  // The row's tap first toggles Art and then starts the closing, so the selection is already made
  // while the panel shrinks.
  t.tap(find::text("Art"));
  t.pump();
  EXPECT_TRUE(panelOpen(t)) << "the panel shrinks away before it goes";
  t.pumpAndSettle();
  EXPECT_FALSE(panelOpen(t));
  ASSERT_EQ(calls.single.size(), 1u);
  EXPECT_EQ(calls.single[0], (Item{"Art", true}));
  // The trigger reads the count when it builds, and the setState() that ends the closing makes it
  // build again.
  EXPECT_TRUE(t.any(find::text("1 selected")));
}

TEST(CustomDropdown, ATapOutsideClosesItAndKeepOpenSurvivesRowTaps) {
  Calls calls;
  auto c = makeController({{"Math"}, {"Art"}}, true, calls);
  WidgetTester t;
  t.pumpWidget(testing::themed(PlannoraThemeEnum::light, pageOf(DropdownPage{.controller = c, .keepOpen = true})));
  t.tap(find::text("0 selected"));
  t.pumpAndSettle();
  t.tap(find::text("Math"));
  t.pumpAndSettle();
  t.tap(find::text("Art"));
  t.pumpAndSettle();
  EXPECT_TRUE(panelOpen(t));
  // Each of the two row taps gave one report, and the panel stayed open between them.
  EXPECT_EQ(calls.multi.size(), 2u);
  EXPECT_EQ(c->selectedCount(), 2);

  // The panel takes the trigger's width here, from 20 to 80 across, so x = 380 lies well outside
  // it.
  t.tapAt({380, 800});
  t.pump();
  EXPECT_TRUE(panelOpen(t)) << "closing runs the reverse animation first";
  t.pumpAndSettle();
  EXPECT_FALSE(panelOpen(t));
  EXPECT_EQ(c->selectedCount(), 2);
}

TEST(CustomDropdown, AWidePanelNearTheRightEdgeStaysEightFromIt) {
  Calls calls;
  auto c = makeController({{"Math"}}, false, calls);
  WidgetTester t;
  // The trigger ends 20 from the right edge: 393 - 20 - 60.
  t.pumpWidget(testing::themed(PlannoraThemeEnum::light, pageOf(DropdownPage{.controller = c, .left = 313, .panelWidth = 180})));
  t.tap(find::text("0 selected"));
  t.pumpAndSettle();
  const AnchoredPanel& panel = t.widget<AnchoredPanel>(find::byType<AnchoredPanel>());
  // Aligned with the trigger, the panel would run from 313 to 313 + 180 = 493, past the screen's
  // 393. Keeping 8 free moves its left edge to 205.
  EXPECT_DOUBLE_EQ(panel.geometry.left, 393 - 180 - 8);
  EXPECT_DOUBLE_EQ(panel.geometry.width, 180);
  // The trigger's top is at 100 on a screen 852 high, which leaves at most 737.
  EXPECT_LE(panel.geometry.maxHeight, 852 - 100 - 15.0);
}

TEST(CustomDropdown, GoingAwayClosesThePanelAndDisposesTheController) {
  Calls calls;
  auto c = makeController({{"Math"}}, false, calls);
  WidgetTester t;
  t.pumpWidget(testing::themed(PlannoraThemeEnum::light, pageOf(DropdownPage{.controller = c})));
  t.tap(find::text("0 selected"));
  t.pumpAndSettle();
  ASSERT_TRUE(panelOpen(t));
  // Replacing the page unmounts the dropdown while its panel is open, so dispose() has to take the
  // panel down without a closing animation.
  t.pumpWidget(testing::themed(PlannoraThemeEnum::light, SizedBox{}));
  t.pump();
  EXPECT_FALSE(panelOpen(t));
  EXPECT_TRUE(c->isDisposed());
  // The item matches the list's entry exactly, so the disposed flag alone is what stops this
  // toggle. The test's own pointer keeps the controller alive for the check.
  c->toggleItemSelection({"Math", false});  // after dispose: nothing
  EXPECT_TRUE(calls.single.empty());
}

}  // namespace
}  // namespace custom_dropdown_test
}  // namespace plannora
