/*
 * Builds the break prompt from the text and callback it is given and keeps no state of its own.
 * Both the close button and the link pop the dialog, but only the link runs the callback first.
 * Switching the prompts off is left entirely to that callback; nothing is stored here.
 */
#include "lib/features/pomodoro_timer/widgets/study_break_dialog.h"

#include "lib/design/font_utils_ex.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/common/custom_image_view.h"
#include "platform/ui/container.h"
#include "platform/ui/dialog.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/navigator.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

Widget StudyBreakDialog::build(BuildContext& context) const {
  const auto& colors = newDesignSystemColor(context);
  // Both handlers pop through the dialog's own context. They pass no result, so the code that
  // opened the dialog learns of the link only through onTurnOff.
  BuildContext* dialog = &context;
  // Copied into a local so that the link's handler owns its callback. Capturing this instead would
  // tie the handler to a widget value that may be gone by the time of the tap.
  auto turnOff = onTurnOff;
  return Dialog{
      .backgroundColor = colors.cardColor,
      .borderRadius = BorderRadius::circular(20),
      .child = Padding{
          .padding = EdgeInsets{20, 16, 20, 24},
          .child = Column{
              .mainAxisSize = MainAxisSize::min,
              .crossAxisAlignment = CrossAxisAlignment::stretch,
              .children = {
                  Align{.alignment = Alignment::topRight(),
                        .child = Semantics{.label = "Close",
                                           .role = SemanticsRole::button,
                                           .child = GestureDetector{.onTap = [dialog] { Navigator::pop(*dialog); },
                                                                    .child = CustomImageView{.imagePath = "assets/svgs/close_icon.svg",
                                                                                             .width = 24,
                                                                                             .height = 24,
                                                                                             .color = colors.textColor}}}},
                  Text{.data = "You\u2019re on a break.",
                       .style = poppinsBold20(context).merge({.color = colors.textColor}),
                       .textAlign = TextAlign::center},
                  SizedBox{.height = 12},
                  Text{.data = prompt,
                       .style = poppinsRegular14(context).merge({.color = colors.textColor}),
                       .textAlign = TextAlign::center},
                  SizedBox{.height = 20},
                  Center{.child = GestureDetector{
                             .onTap = [dialog, turnOff] {
                               // Calling an empty std::function throws std::bad_function_call, so
                               // without a callback the link just closes the dialog. The callback
                               // runs before the pop, while the dialog is still open; if it threw,
                               // the pop would not be reached.
                               if (turnOff) turnOff();
                               Navigator::pop(*dialog);
                             },
                             .child = Text{.data = "Turn off study break prompts.",
                                           .style = poppinsMedium14(context).merge(
                                               {.color = colors.secondaryTextColor, .decoration = TextDecoration::underline})}}}}}}};
}

}  // namespace plannora
