// The notification pop-up shown as a dialog: its texts and pictures, and its two buttons.
#include "lib/design/widgets/other/notification_popup_view.h"

#include <gtest/gtest.h>

#include "lib/design/buttons/primary_button_view.h"
#include "lib/design/design_testing.h"
#include "platform/ui/dialog.h"
#include "platform/ui/navigator.h"
#include "platform/ui/testing/widget_tester.h"
#include "platform/ui/text.h"

namespace plannora {
namespace notification_popup_view_test {
namespace {

using namespace ui;

// Opens the pop-up on a navigator in the dark theme, where a background or text colour taken from
// the theme would show up as a mismatch.
TEST(NotificationPopupView, ShowsItsMessageAndReportsEachButton) {
  int enables = 0, dismissals = 0;
  // The key reaches the navigator's state from outside the tree, first to open the dialog and at
  // the end to pop it.
  GlobalKey<NavigatorState> navigator;
  WidgetTester t;
  t.pumpWidget(testing::themed(PlannoraThemeEnum::dark,
                               Navigator{.key = navigator, .pages = {Page{.key = "home", .child = Text{.data = "Home"}}}}));
  openDialog(navigator.currentState()->context(), {.builder = [&](BuildContext&) -> Widget {
    return NotificationPopupView{.onEnable = [&] { ++enables; }, .onDismiss = [&] { ++dismissals; }};
  }});
  // Lets the opening animation finish, so the sizes measured below are final.
  t.pumpAndSettle();
  EXPECT_TRUE(t.any(find::text("Never forget a class or\nassignment again")));
  // The match is exact, line break and trailing space included, so a change of wording in build
  // must be repeated here.
  EXPECT_TRUE(t.any(find::text("Stay on top of your schedule and\ndeadlines with timely reminders. ")));
  EXPECT_EQ(t.textStyle(find::text("Never forget a class or\nassignment again")).color, (Color{0xFF0F116C}))
      << "the dialog is white in both themes, its texts navy";
  EXPECT_EQ(t.widget<Dialog>(find::byType<Dialog>()).backgroundColor, Colors::white);
  std::vector<std::string> pictures;
  // The images come in tree order, picture before overlay, which first() and last() below rely on.
  for (Element* e : t.findAll(find::byType<Image>())) pictures.push_back(e->widget().as<Image>()->source.path);
  EXPECT_EQ(pictures, (std::vector<std::string>{NotificationPopupView::kHeaderImage, NotificationPopupView::kHeaderOverlay}));
  const PrimaryButtonViewV2& enable = t.widget<PrimaryButtonViewV2>(find::byType<PrimaryButtonViewV2>());
  EXPECT_EQ(enable.backgroundColor, (Color{0xFF005ED3}));
  EXPECT_EQ(enable.height, 46);
  // The dialog keeps 40 from the screen's sides; the button spans it less 20 at each side, the
  // picture all of it, in the drawing's proportions.
  EXPECT_EQ(t.getSize(find::byType<PrimaryButtonViewV2>()).width, 393 - 80 - 40);
  const Rect header = t.getRect(find::byType<Image>().first());
  // The picture is 393 - 80 = 313 wide, and so 313 * 320 / 600 = 166.93 high.
  EXPECT_EQ(header.width, 393 - 80);
  EXPECT_NEAR(header.height, (393 - 80) * 320.0 / 600, 0.01);
  EXPECT_NEAR(t.getRect(find::byType<Image>().last()).bottom(), header.bottom() + 10, 0.01) << "the overlay hangs 10 below";

  // Both buttons can be tapped in one run because the first tap leaves the dialog open.
  t.tap(find::text("Enable Notifications"));
  t.tap(find::text("Not now"));
  t.pumpAndSettle();
  EXPECT_EQ(enables, 1);
  EXPECT_EQ(dismissals, 1);
  EXPECT_TRUE(t.any(find::byType<NotificationPopupView>())) << "closing is the owner's decision";
  // Here the test acts as the owner and closes the dialog itself.
  navigator.currentState()->pop();
  t.pumpAndSettle();
}

}  // namespace
}  // namespace notification_popup_view_test
}  // namespace plannora
