// The empty states as a user meets them: the texts, the tip that closes and stays closed
// while the widget lives (a new one shows it again), and the action button.
#include "lib/design/widgets/common/empty_state_widget.h"

#include <gtest/gtest.h>

#include "lib/design/design_testing.h"
#include "lib/design/widgets/common/custom_image_view.h"
#include "platform/ui/html_renderer.h"
#include "platform/ui/icon.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/testing/widget_tester.h"
#include "platform/ui/material_icons.h"

namespace plannora {
namespace empty_state_widget_test {
namespace {

using namespace ui;

// Builds the same screen each time, apart from the key, which decides whether a second pump keeps
// the old state or starts a new one. The handler stores the pointer, so the counter must outlive
// the tree.
Widget emptyTasks(Key key, int* taps) {
  return testing::themed(PlannoraThemeEnum::light,
                         ListView{.children = {EmptyStateV2Widget{.key = std::move(key),
                                                                  .image = "assets/images/pnr_blue_icon.svg",
                                                                  .titleKey = "No tasks yet",
                                                                  .descriptionKey = "Tasks you add show up here.",
                                                                  .tipKey = "Tip: add a due date.",
                                                                  .buttonLabelKey = "Add task",
                                                                  .onButtonTap = [taps] { ++*taps; }}}});
}

// Uses the dark theme because its white text shows that the style follows the theme. A fixed dark
// colour would fail here.
TEST(EmptyStateWidget, ShowsTheAppMarkAboveTheMessage) {
  WidgetTester t;
  t.pumpWidget(testing::themed(PlannoraThemeEnum::dark, EmptyStateWidget{.message = "Nothing scheduled yet"}));
  EXPECT_EQ(t.widget<CustomImageView>(find::byType<CustomImageView>()).imagePath, "assets/images/pnr_blue_icon.svg");
  TextStyle message = t.textStyle(find::text("Nothing scheduled yet"));
  EXPECT_EQ(message.fontSize, 16);
  EXPECT_EQ(message.fontWeight, FontWeight::w400);
  EXPECT_EQ(message.color, Colors::white) << "the dark theme's text colour";
}

TEST(EmptyStateV2Widget, ShowsItsTextsAndTheActionCallsBack) {
  int taps = 0;
  WidgetTester t;
  t.pumpWidget(emptyTasks(ValueKey<int>(1), &taps));
  struct Case {
    const char* text;
    double size;
    Color colour;
  };
  // Sizes and colours are written out instead of taken from the design constants, so a change to a
  // shared style or to the muted text colour shows up here.
  const Case cases[] = {
      {"No tasks yet", 17, Color{0xFF1E3A5F}},
      {"Tasks you add show up here.", 13, Color{0xFF6B7A91}},
      {"Tip: add a due date.", 12, Colors::white},
      {"Add task", 14, Colors::white},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TextStyle style = t.textStyle(find::text(c.text));
    EXPECT_EQ(style.fontSize, c.size);
    EXPECT_EQ(style.color, c.colour);
  }
  // The tap lands on the label, so it also shows that the text inside the button passes it on to
  // the action.
  t.tap(find::text("Add task"));
  t.pump();
  EXPECT_EQ(taps, 1);
}

TEST(EmptyStateV2Widget, AClosedTipStaysClosedUntilANewWidget) {
  int taps = 0;
  WidgetTester t;
  t.pumpWidget(emptyTasks(ValueKey<int>(1), &taps));
  // Size alone is not enough to find the cross, as the plus on the action button is 13 too. The
  // code point decides, so the close icon used by the widget must have the same one as in
  // material_icons.
  t.tap(find::byWidgetPredicate("the tip's close cross", [](const Widget& w) {
    const Icon* icon = w.as<Icon>();
    return icon && icon->size == 13 && icon->icon.codePoint == ui::material_icons::kClose;
  }));
  // Runs the rebuild that setState asked for. Before it the old tree still shows the tip.
  t.pump();
  EXPECT_FALSE(t.any(find::text("Tip: add a due date.")));
  // Checks the state as well as the tree, so a tip that is missing for some other reason does not
  // pass.
  EXPECT_FALSE(t.state<EmptyStateV2WidgetState>(find::byType<EmptyStateV2Widget>()).tipVisible());
  EXPECT_EQ(taps, 0) << "closing the tip is not the action";

  // The same key value lets the existing state, with its closed tip, take over the new widget.
  t.pumpWidget(emptyTasks(ValueKey<int>(1), &taps));
  EXPECT_FALSE(t.any(find::text("Tip: add a due date."))) << "a rebuild keeps it closed";
  // Another key value cannot match the old state, so a fresh one starts with the tip visible.
  t.pumpWidget(emptyTasks(ValueKey<int>(2), &taps));
  EXPECT_TRUE(t.any(find::text("Tip: add a due date."))) << "a new widget shows it again";
}

// Checks the rendered HTML, since the role and keyboard focus of the cross are visible there and
// not in the widget tree.
TEST(EmptyStateV2Widget, TheTipsCloseCrossIsAButtonNamedForWhatItCloses) {
  int taps = 0;
  WidgetTester t;
  t.pumpWidget(emptyTasks(ValueKey<int>(1), &taps));
  const std::string html = HtmlRenderer{}.render(*t.binding().rootRender(), {393, 852});
  const auto at = html.find("aria-label=\"Close tip\"");
  // Stops the test here, because a search backwards from npos would start at the page's end and
  // could find a different tap area.
  ASSERT_NE(at, std::string::npos) << html;
  // The cross's tap area is the button, named by the cross it draws.
  const auto area = html.rfind("data-tap", at);
  ASSERT_NE(area, std::string::npos) << html;
  // Cuts out the whole opening tag around the marker, both brackets included: with '<' at 100 and
  // '>' at 180 the length is 180 - 100 + 1 = 81. Checking just this tag keeps a role on some other
  // element from satisfying the test.
  const std::string tag = html.substr(html.rfind('<', area), html.find('>', area) - html.rfind('<', area) + 1);
  EXPECT_NE(tag.find("role=\"button\""), std::string::npos) << tag;
  EXPECT_NE(tag.find("tabindex=\"0\""), std::string::npos) << tag;
}

}  // namespace
}  // namespace empty_state_widget_test
}  // namespace plannora
