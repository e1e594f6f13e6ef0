// The onboarding dots: one per page, the current one a wide accent pill, and the change of
// page animated over 300 ms.
#include "lib/design/widgets/other/page_indicator.h"

#include <gtest/gtest.h>

#include "lib/design/design_testing.h"
#include "platform/ui/container.h"
#include "platform/ui/implicit_animations.h"
#include "platform/ui/testing/widget_tester.h"

namespace plannora {
namespace page_indicator_test {
namespace {

using namespace ui;

// The top-left alignment puts the first dot at x 0, the value the running left edge in the first
// test starts from.
Widget dots(int count, int current) {
  return testing::themed(PlannoraThemeEnum::light,
                         Align{.alignment = Alignment::topLeft(), .child = PageIndicator{.pageCount = count, .currentIndex = current}});
}

// Walks the row from left to right, checking that each dot begins exactly where the one before it
// ended, gap included.
TEST(PageIndicator, OneDotPerPageWithTheCurrentOneWide) {
  struct Case {
    int count, current;
  };
  // The 0-page case expects no dots even though index 0 is asked for; the others put the current
  // dot first, in the middle and last.
  for (const Case& c : {Case{3, 0}, Case{4, 2}, Case{1, 0}, Case{0, 0}, Case{5, 4}}) {
    SCOPED_TRACE(::testing::Message() << c.count << " pages, current " << c.current);
    WidgetTester t;
    t.pumpWidget(dots(c.count, c.current));
    ASSERT_EQ(t.count(find::byType<AnimatedContainer>()), static_cast<std::size_t>(c.count));
    double left = 0;
    for (int i = 0; i < c.count; ++i) {
      const std::string label = "Page " + std::to_string(i + 1);
      const Rect dot = t.getRect(find::descendant(find::bySemanticsLabel(label), find::byType<Container>()));
      const bool current = i == c.current;
      EXPECT_EQ(dot.left, left) << label;
      // The margin counts in the container's rectangle: 20 + 5 = 25 for the current dot, 8 + 5 =
      // 13 for another.
      EXPECT_EQ(dot.size(), (Size{(current ? 20.0 : 8.0) + 5, 8})) << label << ": the dot and 5 of space after it";
      EXPECT_EQ(t.selected(find::bySemanticsLabel(label)), current) << label;
      const auto& config = t.widget<AnimatedContainer>(find::descendant(find::bySemanticsLabel(label), find::byType<AnimatedContainer>()));
      EXPECT_EQ(config.decoration->color, current ? PageIndicator::kCurrentColor : PageIndicator::kOtherColor) << label;
      // With 4 pages and current 2 the left edges run 0, 13, 26, 51.
      left = dot.right();
    }
  }
}

TEST(PageIndicator, AChangeOfPageGrowsAndShrinksTheDotsOverThreeHundredMilliseconds) {
  WidgetTester t;
  t.pumpWidget(dots(3, 0));
  // The same tree with another index updates the dots in place, which is what starts the
  // animation.
  t.pumpWidget(dots(3, 1));
  t.pump(std::chrono::milliseconds(150));
  auto width = [&](const char* label) {
    // Takes off the 5 of margin to leave the painted width.
    return t.getRect(find::descendant(find::bySemanticsLabel(label), find::byType<Container>())).width - 5;
  };
  // Halfway through, strict bounds on both sides rule out a dot that jumped to 8 or stayed at 20.
  EXPECT_GT(width("Page 1"), 8);
  EXPECT_LT(width("Page 1"), 20);
  EXPECT_GT(width("Page 2"), 8);
  EXPECT_LT(width("Page 2"), 20);
  t.pump(std::chrono::milliseconds(150));
  EXPECT_EQ(width("Page 1"), 8);
  EXPECT_EQ(width("Page 2"), 20);
  // One frame is enough to settle, so no animation is still running after the 300 ms.
  EXPECT_EQ(t.pumpAndSettle(), 1);
}

}  // namespace
}  // namespace page_indicator_test
}  // namespace plannora
