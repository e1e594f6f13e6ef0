// The search result card: its size and texts, the picture on the end side with the text
// block leaving room for it (none without a picture), and the tap.
#include "lib/design/widgets/list_items/schedule_item_view.h"

#include <gtest/gtest.h>

#include "lib/design/design_testing.h"
#include "lib/design/widgets/common/custom_image_view.h"
#include "lib/design/widgets/common/custom_ink_well.h"
#include "platform/ui/flex.h"
#include "platform/ui/stack.h"
#include "platform/ui/testing/widget_tester.h"

namespace plannora {
namespace schedule_item_view_test {
namespace {

using namespace ui;

// The expected sizes are the unscaled design numbers, so this relies on the tester's default
// screen mapping one design unit to one pixel.
TEST(ScheduleItemView, ShowsTitleAndSubtitleAndCallsOnTap) {
  int taps = 0;
  WidgetTester t;
  t.pumpWidget(testing::themed(PlannoraThemeEnum::light,
                               Column{.children = {ScheduleItemView{.title = "Mathematics",
                                                                    .subtitle = "Subject",
                                                                    .image = "assets/images/book_image.png",
                                                                    .onTap = [&] { ++taps; }}}}));
  EXPECT_EQ(t.getSize(find::byType<ScheduleItemView>()).height, 54);
  // This is the accent blue that build merges over the base text style, so it checks that the
  // merge wins.
  EXPECT_EQ(t.textStyle(find::text("Mathematics")).color, (Color{0xFF0093F4}));
  EXPECT_EQ(t.textStyle(find::text("Mathematics")).fontSize, 15);
  EXPECT_EQ(t.textStyle(find::text("Subject")).fontSize, 12);
  EXPECT_TRUE(t.widget<CustomInkWell>(find::byType<CustomInkWell>()).bounce);
  // The title lies in the top layer of the stack, so the tap must pass from there to the ink well
  // around it.
  t.tap(find::text("Mathematics"));
  // Lets the animation started by the tap run out before the count is read.
  t.pumpAndSettle();
  EXPECT_EQ(taps, 1);
}

TEST(ScheduleItemView, ThePictureTakesTheEndSideAndTheTextLeavesRoomForIt) {
  struct Case {
    const char* note;
    std::string image;
    std::size_t pictures;
    double textRight;  // the text block's right edge on a 393-wide screen
  };
  // With a picture the expected edge is 393 - 78.6 = 314.4; without one the inset is 0 and the
  // edge is the screen's own.
  const Case cases[] = {
      {"with a picture", "assets/images/book_image.png", 1, 393 - 0.2 * 393},
      {"without one", "", 0, 393},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    // A new tester for each case keeps the tree of the previous case out of the count below.
    WidgetTester t;
    t.pumpWidget(testing::themed(PlannoraThemeEnum::dark,
                                 Column{.children = {ScheduleItemView{.title = "Maths", .subtitle = "Class", .image = c.image}}}));
    EXPECT_EQ(t.count(find::byType<CustomImageView>()), c.pictures);
    // Without a picture there is no image view to measure, so the rectangle checks run only for
    // the first case.
    if (c.pictures) {
      Rect picture = t.getRect(find::byType<CustomImageView>());
      EXPECT_NEAR(picture.right(), 393, 1e-6);
      EXPECT_NEAR(picture.width, 0.6 * 393, 1e-6);
    }
    // The title's Positioned ancestor is the text layer; the picture's Positioned is its sibling
    // in the stack and does not match.
    const Finder textBlock = find::ancestor(find::text("Maths"), find::byType<Positioned>());
    EXPECT_NEAR(t.getRect(textBlock).right(), c.textRight, 1e-6);
  }
}

}  // namespace
}  // namespace schedule_item_view_test
}  // namespace plannora
