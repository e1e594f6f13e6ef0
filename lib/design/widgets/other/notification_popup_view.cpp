/*
 * Builds the permission dialog as a column: a header of two stacked pictures, two centred texts,
 * the enabling button and a plain text button. The header takes its size from the width it is
 * offered at layout, and the rest follows below it with scaled gaps. Background and text colours
 * are fixed here instead of read from the theme, so they are the same in light and dark. Both
 * buttons pass on the owner's callbacks and neither closes the dialog, so the owner has to pop it.
 */
#include "lib/design/widgets/other/notification_popup_view.h"

#include "lib/design/buttons/custom_button.h"
#include "lib/design/buttons/primary_button_view.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/screen_units.h"
#include "lib/design/widgets/common/custom_image_view.h"
#include "platform/ui/dialog.h"
#include "platform/ui/flex.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/layout_builder.h"
#include "platform/ui/stack.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

Widget NotificationPopupView::build(BuildContext& context) const {
  const ScreenUnits units = ScreenUnits::of(context);
  const Color navy{0xFF0F116C};
  const Color blue{0xFF005ED3};
  // Applied to the texts and the button one by one, not to the whole column, so that the header
  // can reach the dialog's edges.
  const EdgeInsets sides = EdgeInsets::symmetric(units.w(20), 0);
  // The overlay spans the picture's width and hangs 10 below it. Both keep the proportions
  // of their drawings, so the dialog's height is known before the pictures load.
  Widget header = LayoutBuilder{.builder = [](BuildContext&, const BoxConstraints& c) -> Widget {
    // Without a width limit the header collapses to nothing, since an infinite width would lead to
    // an infinite height. At a width of 313 the picture is 313 / 1.875 = 166.93 high.
    const double width = c.hasBoundedWidth() ? c.maxWidth : 0;
    const double height = width / NotificationPopupView::kHeaderAspectRatio;
    // Clip::none lets the overlay show below the stack's own box; clipping would cut off its
    // lowest 10. At a width of 313 the overlay is 313 / 7.5 = 41.73 high, so 31.73 of it covers
    // the picture. The box counts the picture's height alone, so the overhang falls into the gap
    // that follows.
    return SizedBox{
        .width = width,
        .height = height,
        .child = Stack{.clipBehavior = Clip::none,
                       .children = {CustomImageView{.imagePath = kHeaderImage, .width = width, .height = height,
                                                    .fit = BoxFit::contain},
                                    Positioned{.left = 0,
                                               .bottom = -10,
                                               .child = CustomImageView{.imagePath = kHeaderOverlay,
                                                                        .width = width,
                                                                        .height = width / NotificationPopupView::kOverlayAspectRatio,
                                                                        .fit = BoxFit::fill}}}}};
  }};
  // The minimum main size keeps the dialog as tall as its content. Stretch gives the header its
  // full width and would widen "Not now" too, were it not for the Center. The gap under the header
  // must stay larger than the overlay's overhang of 10, or the overlay would reach the first text.
  return Dialog{
      .backgroundColor = Colors::white,
      .child = Column{
          .mainAxisAlignment = MainAxisAlignment::center,
          .mainAxisSize = MainAxisSize::min,
          .crossAxisAlignment = CrossAxisAlignment::stretch,
          .children = {header, SizedBox{.height = units.h(20)},
                       Padding{.padding = sides,
                               .child = Text{.data = "Never forget a class or\nassignment again",
                                             .style = poppinsBold20(context).merge({.color = navy}),
                                             .textAlign = TextAlign::center}},
                       SizedBox{.height = units.h(8)},
                       Padding{.padding = sides,
                               .child = Text{.data = "Stay on top of your schedule and\ndeadlines with timely reminders. ",
                                             .style = poppinsMedium15(context).merge({.color = navy}),
                                             .textAlign = TextAlign::center}},
                       SizedBox{.height = units.h(20)},
                       Padding{.padding = sides,
                               .child = PrimaryButtonViewV2{.onPressed = onEnable,
                                                            .text = "Enable Notifications",
                                                            .backgroundColor = blue,
                                                            .borderColor = blue,
                                                            .textColor = Colors::white,
                                                            .height = units.h(46)}},
                       SizedBox{.height = units.h(6)},
                       Center{.child = NormalTextButtonView{.onTap = onDismiss,
                                                            .text = "Not now",
                                                            .textStyle = poppinsRegular15(context).merge({.color = Color{0xFF0561D3}})}},
                       SizedBox{.height = units.h(16)}}}};
}

}  // namespace plannora
