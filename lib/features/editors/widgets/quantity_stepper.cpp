/*
 * Draws a number between two buttons and works out each button's next value while building, so a
 * tap only reports a number that is already known. The number is not stored here: the display
 * moves when the host builds the widget again with the new value.
 */
#include "lib/features/editors/widgets/quantity_stepper.h"

#include "lib/design/font_utils_ex.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/common/custom_ink_well.h"
#include "lib/features/editors/exam_form_rules.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

Widget QuantityStepper::build(BuildContext& context) const {
  const auto& colors = newDesignSystemColor(context);
  // Both buttons step from this number, not from the raw value: with limits 5 to 2880 and step 5,
  // a value of 0 shows as 5 and plus reports 10.
  const int shown = clampQuantity(value, lower, upper);
  auto button = [&](const char* symbol, const char* label, bool up) -> Widget {
    // Empty when no step is left in this direction; the enabled flag, the tap and the text colour
    // all follow from it.
    const std::optional<int> next = stepQuantity(shown, step, lower, upper, up);
    auto changed = onChanged;
    return Semantics{.label = label,
                     .enabled = next.has_value(),
                     .child = CustomInkWell{.onTap = [changed, next] {
                                              if (next && changed) changed(*next);
                                            },
                                            .padding = EdgeInsets::symmetric(16, 8),
                                            .child = Text{.data = symbol,
                                                          .style = poppinsSemiBold18(context).merge(
                                                              {.color = next ? colors.textColor : colors.secondaryTextColor})}}};
  };
  return Container{
      .decoration = BoxDecoration{.color = colors.cardColor, .borderRadius = BorderRadius::circular(12)},
      .child = Row{.mainAxisAlignment = MainAxisAlignment::spaceBetween,
                   .children = {button("−", "Decrease", false),
                                Text{.data = std::to_string(shown) + " min",
                                     .style = poppinsMedium16(context).merge({.color = colors.textColor})},
                                button("+", "Increase", true)}}};
}

}  // namespace plannora
