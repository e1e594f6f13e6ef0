/*
 * Draws the two standard dropdown rows from the text and flags they are given. Neither keeps
 * state, so a new selection shows once the row is built again with new values. Colours that follow
 * the theme come from the WidgetLook of the build context, and the text styles take a shared font
 * style and override only its colour.
 */
#include "lib/design/widgets/dropdown/default_dropdown_item_widget.h"

#include "lib/design/font_utils_ex.h"
#include "lib/design/widgets/widget_look.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/icon.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/media_query.h"
#include "platform/ui/text.h"
#include "lib/design/icon_points.h"

namespace plannora {

using namespace ui;

namespace {
}

Widget DefaultDropdownItemWidget::build(BuildContext& context) const {
  const WidgetLook look = WidgetLook::of(context);
  Radius r = Radius::circular(8);
  // A middle row gets square corners, so neighbours meet without gaps, while a lone row is both
  // first and last and is rounded by 8 on all four.
  BorderRadius radius{isFirst ? r : Radius{}, isFirst ? r : Radius{}, isLast ? r : Radius{}, isLast ? r : Radius{}};
  // The height is fixed, so the text is held to one line and cut with an ellipsis instead of
  // wrapping.
  return Container{
      .decoration = BoxDecoration{.color = isSelected ? kAccentBlue : look.cardColor, .borderRadius = radius},
      .height = 45,
      .child = Column{.crossAxisAlignment = CrossAxisAlignment::start,
                      .children = {SizedBox{.height = 10},
                                   Padding{.padding = EdgeInsets::symmetric(12, 8),
                                           .child = Text{.data = text,
                                                         .style = poppinsMedium14(context).merge(
                                                             {.color = isSelected ? Colors::white : look.textColor}),
                                                         .maxLines = 1,
                                                         .overflow = TextOverflow::ellipsis}},
                                   SizedBox{.height = 5},
                                   Container{.color = kAccentBlue.withOpacity(0.1),
                                             .width = MediaQuery::of(context).size.width,
                                             .height = 1}}}};
}

Widget DefaultDropdownItemWidgetV3::build(BuildContext& context) const {
  const WidgetLook look = WidgetLook::of(context);
  std::vector<Widget> children{
      Container{.decoration = BoxDecoration{.color = dotColor, .shape = BoxShape::circle}, .width = 12, .height = 12},
      Expanded{.child = Text{.data = text,
                             .style = poppinsMedium15(context).merge({.color = look.textColor}),
                             .maxLines = 2,
                             .overflow = TextOverflow::ellipsis}}};
  // The mark follows the expanded text and so sits at the row's end. No room is reserved for it:
  // selecting a row narrows its text by 16 for the icon and 14 for the spacing, 30 in all, which
  // can wrap a long text onto its second line.
  if (isSelected) children.push_back(Icon{.icon = IconData{icon_points::kCheck}, .size = 16, .color = kAccentBlue});
  return Container{.padding = EdgeInsets::symmetric(12, 14),
                   .decoration = BoxDecoration{.color = isSelected ? look.accentTintColor : Colors::transparent,
                                               .borderRadius = BorderRadius::circular(12)},
                   .margin = EdgeInsets::symmetric(16, 0),
                   .child = Row{.spacing = 14, .children = std::move(children)}};
}

}  // namespace plannora
