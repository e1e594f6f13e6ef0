/*
 * Draws one entry in either of two looks, chosen by its type: an exam becomes a solid card in the
 * entry colour with white text, a badge and a score line, and other types get the neutral card
 * with a coloured left edge, a subtitle and the time range. The title row with the due text is
 * common to both. The lines are pushed from top to bottom, and the finished column goes to
 * entryRowFrame as a single expanded child.
 */
#include "lib/design/dimensions.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/screen_units.h"
#include "lib/design/widgets/list_items/entry_row_frame.h"
#include "lib/design/widgets/list_items/pnr_entry_rows.h"
#include "lib/design/widgets/list_items/schedule_entry_texts.h"
#include "lib/design/widgets/widget_look.h"
#include "lib/model/rules/date_formatter_util.h"
#include "lib/model/rules/study_item_method_extension.h"
#include "platform/ui/flex.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

Widget PNRStudyItemWidget::build(BuildContext& context) const {
  const WidgetLook look = WidgetLook::of(context);
  const ScreenUnits u = ScreenUnits::of(context);
  ui::Color colour = entryColourOf(context, item);
  const bool examMode = item.entityType == ScheduleItemType::exam;
  // In exam mode the text stays white even when completed, since the theme's text colours are
  // meant for the neutral card and not for the solid fill; completion then shows through
  // entryTitleStyle alone.
  ui::Color text = examMode ? Colors::white : (item.completed ? look.secondaryTextColor : look.textColor);
  ui::Color secondary = examMode ? Colors::white.withOpacity(0.8) : look.secondaryTextColor;
  BoxDecoration box = examMode ? BoxDecoration{.color = colour, .borderRadius = kRadiusAll(u.r(11))}
                               : BoxDecoration{.color = look.subjectCardColor,
                                               .border = Border{.left = BorderSide{colour, 3}},
                                               .borderRadius = kRadiusAll(u.r(11))};
  std::vector<Widget> column;
  // Pushed before the title row, because the order in the vector is the order on the card.
  if (examMode) {
    TextStyle badge = poppinsBold10(context).merge({.fontSize = u.sp(8.5),
                                                    .fontWeight = FontWeight::w800,
                                                    .color = Colors::white.withOpacity(0.85),
                                                    .letterSpacing = 0.85});
    column.push_back(Text{.data = "EXAM", .style = badge});
  }
  // Only the title is flexible: the due text keeps its natural width, and a long title wraps to
  // two lines and is then cut.
  column.push_back(Row{.mainAxisAlignment = MainAxisAlignment::spaceBetween,
                       .children = {Flexible{.child = Text{.data = titleV2(item),
                                                           .style = entryTitleStyle(poppinsMedium15(context).merge({.color = text}),
                                                                                    item.completed),
                                                           .maxLines = 2,
                                                           .overflow = TextOverflow::ellipsis}},
                                    Text{.data = examDueText(item, DateTime::now()),
                                         .style = poppinsMedium12(context).merge({.color = text})}}});
  // Here the start date is already in the due text above, so this line adds just the two times,
  // for example "14.00-15.30" on a 24-hour clock.
  if (!examMode) {
    std::string times = DateFormatterUtil::userPreferTimeFormat(parsedStartTime(item)) + "-" +
                        DateFormatterUtil::userPreferTimeFormat(parsedEndTime(item));
    column.push_back(Row{.mainAxisAlignment = MainAxisAlignment::spaceBetween,
                         .children = {Flexible{.child = Text{.data = subTitle(item),
                                                             .style = poppinsRegular14(context).merge({.color = look.secondaryTextColor}),
                                                             .maxLines = 2,
                                                             .overflow = TextOverflow::ellipsis}},
                                      Text{.data = times, .style = poppinsMedium11(context).merge({.color = kMutedText})}}});
  } else if (!durationAndType(item).empty()) {
    // durationAndType only decides whether the line appears; its wording comes from
    // examProgressText. An open exam at 0 % with a duration of 90 reads as the subject's name
    // followed by " · 90 min".
    column.push_back(RichText{.text = TextSpan{.children = {
                                                   TextSpan{.text = item.subject.name,
                                                            .style = poppinsMedium11(context).merge({.color = text})},
                                                   TextSpan{.text = examProgressText(item),
                                                            .style = poppinsRegular11(context).merge({.color = secondary})}}}});
  }
  return entryRowFrame(context, box,
                       {Expanded{.child = Column{.crossAxisAlignment = CrossAxisAlignment::start, .children = column}}});
}

}  // namespace plannora
