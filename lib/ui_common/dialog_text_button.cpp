/*
 * Wraps the label in padding and the padding in an ink well, in that order, so that the padding
 * belongs to the tap area.
 */
#include "lib/ui_common/dialog_text_button.h"

#include "platform/ui/ink_well.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/text.h"

namespace plannora {

ui::Widget DialogTextButton::build(ui::BuildContext&) const {
  return ui::InkWell{.onTap = onPressed,
                     .borderRadius = ui::BorderRadius::circular(8),
                     .child = ui::Padding{.padding = ui::EdgeInsets::symmetric(12, 8),
                                          .child = ui::Text{.data = text, .style = style}}};
}

}  // namespace plannora
