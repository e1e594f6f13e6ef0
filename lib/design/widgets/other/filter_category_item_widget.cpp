/*
 * Lays out one selectable filter row: a colour swatch, a title that takes the free width and a
 * check circle at the far end. The row holds no state: isSelected picks the circle, the tint and
 * the outline at build time, and a tap only runs onTap, so the look changes once the owner
 * rebuilds the row with the flag flipped. The title and the empty ring take their colours from the
 * calendar theme, while the selected look uses the accent colour in both themes.
 */
#include "lib/design/widgets/other/filter_category_item_widget.h"

#include "lib/design/dimensions.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/screen_units.h"
#include "lib/design/theme_constants.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/common/custom_ink_well.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/icon.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"
#include "platform/ui/material_icons.h"

namespace plannora {

using namespace ui;

namespace {
const IconData kCheckIcon{.codePoint = ui::material_icons::kCheck};  // "check"
}  // namespace

Widget FilterCategoryItemWidget::build(BuildContext& context) const {
  const ScreenUnits units = ScreenUnits::of(context);
  const CalendarScreenThemeData& calendar = calendarScreenThemeData(context);
  // Height units serve for both sides, here and in the swatch, because width and height units may
  // scale differently and the circle would then turn oval.
  const double circle = units.h(22);
  // Both variants have the same outer size, so selecting a row does not change the width left for
  // the title.
  Widget check = isSelected
                     ? Widget(Container{.alignment = Alignment::center(),
                                        .decoration = BoxDecoration{.color = kAccentColor, .shape = BoxShape::circle},
                                        .width = circle,
                                        .height = circle,
                                        .child = Icon{.icon = kCheckIcon, .size = 12, .color = Colors::white}})
                     : Widget(Container{.decoration = BoxDecoration{.border = Border::all(calendar.borderColor, 1),
                                                                    .shape = BoxShape::circle},
                                        .width = circle,
                                        .height = circle});
  // Semantics announces the selection, which is otherwise shown by colour and icon alone. Expanded
  // gives a long title only the width that the swatch and circle leave.
  return Semantics{
      .label = title,
      .selected = isSelected,
      .child = CustomInkWell{
          .onTap = onTap,
          .padding = EdgeInsets::symmetric(units.w(11.67), units.h(8.67)),
          .margin = EdgeInsets::symmetric(0, units.h(3)),
          .color = isSelected ? std::optional<Color>(kAccentColor.withOpacity(0.08)) : std::nullopt,
          .borderColor = isSelected ? std::optional<Color>(kAccentColor.withOpacity(0.35)) : std::nullopt,
          .borderRadius = kRadiusAll(units.r(15)),
          .bounce = true,
          .child = Row{.spacing = units.w(14),
                       .children = {Container{.decoration = BoxDecoration{.color = color, .borderRadius = kRadiusAll(units.r(8))},
                                              .width = units.h(26),
                                              .height = units.h(26)},
                                    Expanded{.child = Text{.data = title,
                                                           .style = poppinsSemiBold15(context).merge({.color = calendar.textColor})}},
                                    check}}}};
}

}  // namespace plannora
