/*
 * Supplies the entry colour that the item rows draw with, and builds the card for a class. The
 * card shows the subtitle over the subject and the date with times, and lists the days at the
 * right. One colour serves three purposes here: faint as the card's fill, and at full strength for
 * the left edge and the subject's name.
 */
#include "lib/design/widgets/list_items/pnr_entry_rows.h"
#include "lib/design/dimensions.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/screen_units.h"
#include "lib/design/widgets/widget_look.h"
#include "lib/model/rules/date_formatter_util.h"
#include "lib/model/rules/study_item_method_extension.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/text.h"
#include "platform/ui/theme.h"

namespace plannora {

using namespace ui;

// Resolved on each call and not stored, so a row built after a change of theme brightness gets the
// matching colour.
ui::Color entryColourOf(BuildContext& context, const ScheduleItem& item) {
  return resolveEntryColour(examSolidFillColor(item), Theme::of(context).brightness);
}

Widget PNRSubjectItemWidget::build(BuildContext& context) const {
  const WidgetLook look = WidgetLook::of(context);
  const ScreenUnits u = ScreenUnits::of(context);
  ui::Color colour = entryColourOf(context, item);
  DateTime start = parsedStartTime(item), end = parsedEndTime(item);
  // Only the start gives a date; the end adds just its time, as in "Mar 10, 2025 · 14.00 - 15.30".
  std::string when = DateFormatterUtil::userPreferDateFormat(start) + " \u00b7 " +
                     DateFormatterUtil::userPreferTimeFormat(start) + " - " + DateFormatterUtil::userPreferTimeFormat(end);
  std::string days;
  // The separator goes before a label once something has been written, so "Mon" and "Wed" give
  // "Mon, Wed" with no comma at either end. An item without days gives an empty text.
  for (const auto& day : item.days) days += (days.empty() ? "" : ", ") + day.label;
  const TextStyle secondary = poppinsRegular12(context).merge({.color = look.secondaryTextColor});
  // The height is fixed, so the texts are kept short: two lines for the subtitle and one for the
  // subject's name, which shrinks first because the date and times beside it keep their full
  // width.
  return Container{
      .padding = EdgeInsets{.left = u.w(14)},
      .decoration = BoxDecoration{.color = colour.withOpacity(0.12),
                                  .border = Border{.left = BorderSide{colour, 3}},
                                  .borderRadius = kRadiusAll(u.r(10))},
      .height = u.h(77),
      .child = Row{
          .spacing = 12,
          .children = {
              Expanded{.flex = 3,
                       .child = Column{
                           .mainAxisAlignment = MainAxisAlignment::center,
                           .crossAxisAlignment = CrossAxisAlignment::start,
                           .children = {Text{.data = subTitle(item),
                                             .style = poppinsMedium15(context).merge({.color = look.textColor, .height = 1.5}),
                                             .maxLines = 2,
                                             .overflow = TextOverflow::ellipsis},
                                        SizedBox{.height = 3},
                                        Row{.children = {Expanded{.child = Text{.data = item.subject.name,
                                                                                .style = poppinsSemiBold12(context).merge({.color = colour}),
                                                                                .maxLines = 1,
                                                                                .overflow = TextOverflow::ellipsis}},
                                                         SizedBox{.width = u.w(8)},
                                                         Text{.data = when, .style = secondary}}}}}},
              Text{.data = days, .style = secondary},
          }}};
}

}  // namespace plannora
