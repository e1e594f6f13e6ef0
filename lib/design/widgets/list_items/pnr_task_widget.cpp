/*
 * Builds a task row whose tick and body can be tapped separately. The tick is made first; if it
 * has a callback, the row keeps only an empty box in its place, and the real tick is laid over
 * that box in a stack at the end. The row's own tap wrapper has to go on before the stacking, or
 * the tick would end up inside it. Neither tap changes the item here: the callbacks are passed on
 * as they are.
 */
#include <limits>

#include "lib/design/dimensions.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/screen_units.h"
#include "lib/design/widgets/common/custom_ink_well.h"
#include "lib/design/widgets/list_items/entry_row_frame.h"
#include "lib/design/widgets/list_items/pnr_entry_rows.h"
#include "lib/design/widgets/list_items/schedule_entry_texts.h"
#include "lib/design/widgets/widget_look.h"
#include "lib/model/rules/study_item_method_extension.h"
#include "platform/ui/flex.h"
#include "platform/ui/icon.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/semantics.h"
#include "platform/ui/stack.h"
#include "platform/ui/text.h"
#include "lib/design/icon_points.h"

namespace plannora {

using namespace ui;

namespace {
constexpr ui::Color kDoneGreen{0xFF34A853};
}  // namespace

Widget PNRTaskWidget::build(BuildContext& context) const {
  const WidgetLook look = WidgetLook::of(context);
  ui::Color colour = entryColourOf(context, item);
  // The thin edges fade further once the task is done, from 0.35 to 0.2 opacity, while the left
  // edge keeps the full entry colour.
  BorderSide edge{colour.withOpacity(item.completed ? 0.2 : 0.35), 1};
  BoxDecoration box{.color = look.subjectCardColor,
                    .border = Border{.top = edge, .right = edge, .bottom = edge, .left = BorderSide{colour, 3}}};
  constexpr double kTickSize = 18;
  // The check mark has the card's colour. On an open task the circle is filled with that same
  // colour, so the mark blends in and only the ring shows; on a completed one it stands out
  // against the green.
  Widget tick = CustomInkWell{
      .onTap = onCheckTap,
      .width = kTickSize,
      .height = kTickSize,
      .color = item.completed ? kDoneGreen : look.subjectCardColor,
      .borderColor = item.completed ? kDoneGreen : colour,
      .shape = BoxShape::circle,
      .bounce = true,
      .child = Center{.child = Icon{.icon = IconData{icon_points::kCheck}, .size = 12, .color = look.subjectCardColor}}};
  // An empty std::function converts to false. Both the check box semantics and the overlay below
  // depend on this one flag, so they switch together.
  const bool tickApart = static_cast<bool>(onCheckTap);
  // A check box to assistive technology, named by the task it ticks.
  if (tickApart)
    tick = Semantics{.label = "Done: " + subTitle(item), .role = SemanticsRole::checkbox, .checked = item.completed, .child = tick};
  ui::Color titleColour = item.completed ? look.secondaryTextColor : look.textColor;
  // The empty box has exactly the tick's size, so the texts start at the same place in both cases.
  // The explicit Widget conversion gives the two branches of the conditional a common type.
  Widget row = entryRowFrame(
      context, box,
      {tickApart ? Widget(SizedBox{.width = kTickSize, .height = kTickSize}) : tick,
       Expanded{.child = Column{
                    .crossAxisAlignment = CrossAxisAlignment::start,
                    .children = {Text{.data = subTitle(item),
                                      .style = entryTitleStyle(poppinsMedium15(context).merge({.color = titleColour}), item.completed),
                                      .maxLines = 2,
                                      .overflow = TextOverflow::ellipsis},
                                 RichText{.text = TextSpan{.children = {
                                                               TextSpan{.text = item.subject.name,
                                                                        .style = poppinsMedium11(context).merge({.color = colour})},
                                                               TextSpan{.text = taskProgressText(item),
                                                                        .style = poppinsRegular11(context).merge({.color = kMutedText})}}}}}}},
       Text{.data = taskDueText(item), .style = poppinsMedium11(context).merge({.color = look.textColor})}});
  const ScreenUnits u = ScreenUnits::of(context);
  // Wraps the row while it holds just the placeholder, so a tap on the overlaid tick belongs to
  // the tick and not to a control nested in this one.
  if (onTap)
    row = CustomInkWell{.onTap = onTap, .borderRadius = kRadiusAll(u.r(10)), .shape = BoxShape::rectangle, .bounce = true, .child = row};
  // Without a callback the tick was already placed inside the row, so there is nothing to overlay.
  if (!tickApart) return row;
  // The tick sits where the row's frame leaves its room: past the frame's start padding, centred
  // on the row's height. The row keeps the width the list gives it, however short its texts: a
  // box as wide as its content would leave a ticked task (no due time) narrower than open ones.
  constexpr double kListWidth = std::numeric_limits<double>::infinity();
  return SizedBox{.width = kListWidth,
                  .child = Stack{.fit = StackFit::passthrough,
                                 .children = {SizedBox{.width = kListWidth, .child = row},
                                              Positioned{.left = u.w(20), .top = 0, .bottom = 0, .child = Center{.child = tick}}}}};
}

}  // namespace plannora
