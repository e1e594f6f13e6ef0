// The card-shaped rows: iCal events, quotations and the partnership card.
#include "lib/design/widgets/list_items/pnr_entry_rows.h"
#include "lib/design/dimensions.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/screen_units.h"
#include "lib/design/widgets/widget_look.h"
#include "lib/model/rules/study_item_method_extension.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/icon.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/paint_effects.h"
#include "platform/ui/stack.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

namespace {

// The one shadow shared by the three cards below, the theme's shadow colour at 30 % opacity, so a
// change here alters them together.
BoxShadow cardShadow(const WidgetLook& look) {
  return BoxShadow{.color = look.subjectShadowColor.withOpacity(0.3), .blurRadius = 7, .spreadRadius = 2.5};
}

}  // namespace

// The card has a fixed height, and the spacers at both ends of the column share what the texts
// leave of it in the ratio 1 to 2. With 60 units to spare, 20 go above the title and 40 below the
// last line, so the block sits a little above the middle.
Widget PNRStudyItemICalWidget::build(BuildContext& context) const {
  const WidgetLook look = WidgetLook::of(context);
  const ScreenUnits u = ScreenUnits::of(context);
  ui::Color colour = entryColourOf(context, item);
  const TextStyle description = poppinsRegular12(context).merge({.color = look.textColor, .height = 1.5});
  // Held in a vector because the meta line below is optional. Title and subtitle may take two
  // lines each before they end in an ellipsis, which limits how much of the fixed height they can
  // use.
  std::vector<Widget> column{
      Spacer{.flex = 1},
      Text{.data = item.metaData.title,
           .style = bebasNeueRegular28(context).merge({.fontWeight = FontWeight::w900, .color = colour}),
           .maxLines = 2,
           .overflow = TextOverflow::ellipsis},
      Text{.data = subTitle(item), .style = description, .maxLines = 2, .overflow = TextOverflow::ellipsis},
      SizedBox{.height = u.h(16)},
      Text{.data = plannora::time(item), .style = poppinsBold12(context).merge({.color = look.textColor})}};
  // The gap is added together with its text, so an item for which durationAndType returns nothing
  // leaves no extra space under the time.
  if (std::string meta = durationAndType(item); !meta.empty()) {
    column.push_back(SizedBox{.height = u.h(3)});
    column.push_back(Text{.data = meta, .style = poppinsRegular12(context).merge({.color = look.textColor.withOpacity(0.7)})});
  }
  // Has to be pushed after the optional line: the order in the vector is the order on the card,
  // and this spacer belongs below all texts.
  column.push_back(Spacer{.flex = 2});
  return Container{.padding = EdgeInsets{.left = u.w(19), .right = u.w(10)},
                   .decoration = BoxDecoration{.color = look.subjectCardColor,
                                               .borderRadius = kRadiusAll(u.r(10)),
                                               .boxShadow = {cardShadow(look)}},
                   .height = u.h(135),
                   .child = Column{.crossAxisAlignment = CrossAxisAlignment::start, .children = column}};
}

// The words come from `text` without a line limit, and the card sets no height, so a longer
// quotation makes a taller card. The opening mark stands in a box of fixed height, which keeps the
// quote's distance from the top independent of the mark's large font.
Widget PNRQuotationItemWidget::build(BuildContext& context) const {
  const WidgetLook look = WidgetLook::of(context);
  const ScreenUnits u = ScreenUnits::of(context);
  ui::Color ink = look.subjectQuotationTextColor;
  const TextStyle quote = poppinsBold15(context).merge(
      {.fontStyle = FontStyle::italic, .color = ink.withOpacity(0.7), .height = 1.5});
  // The container is the only child of the stack that is not positioned, so it gives the stack its
  // size; the strip is pinned at top and bottom and grows with the quotation. The clip has the
  // card's own radius, so the strip over the left edge follows the rounded corners.
  return ClipRRect{
      .borderRadius = kRadiusAll(u.r(10)),
      .child = Stack{.children = {
                         Container{.padding = EdgeInsets{.left = u.h(25), .top = u.h(10), .bottom = u.h(25)},
                                   .decoration = BoxDecoration{.color = look.subjectCardColor,
                                                               .borderRadius = kRadiusAll(u.r(10)),
                                                               .boxShadow = {cardShadow(look)}},
                                   .child = Column{.crossAxisAlignment = CrossAxisAlignment::start,
                                                   .children = {SizedBox{.height = u.h(30),
                                                                         .child = Text{.data = "\u201c",
                                                                                       .style = poppinsBold40(context).merge({.color = ink})}},
                                                                SizedBox{.height = u.h(12)},
                                                                SizedBox{.width = u.w(270), .child = Text{.data = text, .style = quote}}}}},
                         Positioned{.left = 0,
                                    .top = 0,
                                    .bottom = 0,
                                    .width = u.w(3),
                                    .child = Container{.decoration = BoxDecoration{.color = ui::Color{0xFF2CFDFF},
                                                                                   .borderRadius = kRadiusAll(u.r(2))}}},
                     }}};
}

// Takes no item: the result depends on the theme and the screen units alone. Logo and name form a
// column that shrinks to its content, and the row spreads it and the three-line text evenly.
Widget PNRPartnershipItemWidget::build(BuildContext& context) const {
  const WidgetLook look = WidgetLook::of(context);
  const ScreenUnits u = ScreenUnits::of(context);
  ui::Color ink = look.subjectQuotationTextColor;
  const TextStyle name = poppinsBold14(context).merge({.color = ink.withOpacity(0.7)});
  // The same ink as the name but fainter, 0.48 against 0.7, so the connecting words stand back
  // behind it.
  const TextStyle middle = poppinsRegular12(context).merge({.color = ink.withOpacity(0.48), .height = 1.5});
  // The partner's own logo and name are the partner's assets and are not drawn here.
  return Container{
      .padding = EdgeInsets{.left = u.w(26), .top = u.h(18), .bottom = u.h(18)},
      .decoration = BoxDecoration{.color = look.subjectCardColor,
                                  .borderRadius = kRadiusAll(u.r(10)),
                                  .boxShadow = {cardShadow(look)}},
      .child = Row{.mainAxisAlignment = MainAxisAlignment::spaceEvenly,
                   .spacing = u.w(7.5),
                   .children = {Column{.mainAxisSize = MainAxisSize::min,
                                       .children = {Image{.source = ImageSource::asset("assets/images/pnr_green_logo.png"),
                                                          .width = u.h(26),
                                                          .height = u.h(26)},
                                                    Text{.data = "Plannora", .style = name}}},
                                Text{.data = "In\nPartnership\nWith", .style = middle, .textAlign = TextAlign::center}}}};
}

}  // namespace plannora
