/*
 * Builds a two-line text block, the name over the subject and time, and adds a countdown at the
 * end of the row for holidays only. The children are collected first and then moved into
 * entryRowFrame together with the box decoration. The clock is read during the build, so the
 * countdown moves on only when the row is built again.
 */
#include "lib/design/font_utils_ex.h"
#include "lib/design/widgets/list_items/entry_row_frame.h"
#include "lib/design/widgets/list_items/pnr_entry_rows.h"
#include "lib/design/widgets/list_items/schedule_entry_texts.h"
#include "lib/design/widgets/widget_look.h"
#include "lib/model/rules/study_item_method_extension.h"
#include "platform/ui/flex.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

Widget PNRHolidayWidget::build(BuildContext& context) const {
  const WidgetLook look = WidgetLook::of(context);
  ui::Color colour = entryColourOf(context, item);
  ui::Color titleColour = item.completed ? look.secondaryTextColor : look.textColor;
  // Expanded gives the texts the width the countdown leaves, so a long name wraps and is then cut
  // instead of pushing the countdown out of the row.
  std::vector<Widget> children{Expanded{.child = Column{
      .crossAxisAlignment = CrossAxisAlignment::start,
      .children = {Text{.data = item.metaData.name,
                        .style = entryTitleStyle(poppinsMedium15(context).merge({.color = titleColour}), item.completed),
                        .maxLines = 2,
                        .overflow = TextOverflow::ellipsis},
                   RichText{.text = TextSpan{.children = {
                                                 TextSpan{.text = item.subject.name,
                                                          .style = poppinsMedium11(context).merge({.color = colour})},
                                                 TextSpan{.text = plannora::time(item),
                                                          .style = poppinsRegular11(context).merge({.color = kMutedText})}}}}}}}};
  // An extra entry gets no countdown child at all. A holiday that has ended still gets one, but
  // its text is empty.
  if (item.entityType == ScheduleItemType::holiday) {
    children.push_back(Text{.data = holidayCountdown(parsedStartTime(item), parsedEndTime(item), DateTime::now()),
                            .style = poppinsMedium11(context).merge({.color = look.textColor})});
  }
  return entryRowFrame(context,
                       BoxDecoration{.color = look.subjectCardColor, .border = Border{.left = BorderSide{colour, 3}}},
                       std::move(children));
}

}  // namespace plannora
