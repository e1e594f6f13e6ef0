/*
 * Turns the fields of the menu tab's widgets into nested layout trees. The builds keep no state,
 * so a changed text, badge or colour shows once the widget is built again. A row makes its own
 * badge, while a section and the header take ready-made children, so dividers and gaps belong to
 * the container and taps to the child. In rows and the header the texts sit in Expanded, which
 * gives them the width left over by the parts beside them.
 */
#include "lib/app/menu_widgets.h"

#include "lib/app/app_colors.h"
#include "platform/ui/box_decoration.h"
#include "platform/ui/container.h"
#include "platform/ui/divider.h"
#include "platform/ui/element.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/icon.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"
#include "platform/ui/material_icons.h"

namespace plannora {

using namespace ui;

namespace {

// The Material chevron_right glyph.
const IconData kChevronRight{.codePoint = ui::material_icons::kChevronRight};

// Row titles use the same theme colour as the header greeting, so a change to titleColor shows in
// both.
Color rowTextColor(BuildContext& context) { return appColors(context).menuTabThemeDataV3.titleColor; }

}  // namespace

// The tap area is the whole 40 by 40 box, corners outside the circle included, because the hit
// test is opaque. The icon is an image without text, so the label on Semantics is what a screen
// reader has to announce. Center lets the icon keep its size of 20 instead of filling the box,
// which leaves 10 on each side.
Widget MenuHeaderActionButton::build(BuildContext& context) const {
  const auto& menu = appColors(context).menuTabThemeDataV3;
  return Semantics{
      .label = semanticsLabel,
      .child = GestureDetector{
          .behavior = HitTestBehavior::opaque,
          .onTap = onTap,
          .child = Container{
              .decoration = BoxDecoration{.color = menu.headerGlassColor,
                                          .border = Border::all(menu.headerBorderColor, 1),
                                          .shape = BoxShape::circle},
              .width = 40,
              .height = 40,
              .child = Center{.child = Image{.source = ImageSource::asset(icon),
                                             .width = 20,
                                             .height = 20,
                                             .color = menu.headerIconColor}}}}};
}

// The text column is Expanded and the action row takes its minimum width, so the buttons are laid
// out at full size and the texts get the rest. A greeting too long for that space is cut to one
// line with an ellipsis, and since the emoji is appended to the same string, it is the first part
// to go.
Widget MenuHeaderWidget::build(BuildContext& context) const {
  const auto& menu = appColors(context).menuTabThemeDataV3;
  return Row{
      .crossAxisAlignment = CrossAxisAlignment::center,
      .spacing = 10,
      .children = {Expanded{.child = Column{
                                .mainAxisSize = MainAxisSize::min,
                                .crossAxisAlignment = CrossAxisAlignment::start,
                                .spacing = 2,
                                .children = {Text{.data = dateLine,
                                                  .style = {.fontSize = 12,
                                                            .fontWeight = FontWeight::w500,
                                                            .color = menu.sectionLabelColor}},
                                             Text{.data = greeting + " 👋",
                                                  .style = {.fontSize = 20, .fontWeight = kFontBold, .color = menu.titleColor},
                                                  .maxLines = 1,
                                                  .overflow = TextOverflow::ellipsis}}}},
                   Row{.mainAxisSize = MainAxisSize::min, .spacing = 8, .children = actions}}};
}

// The context is unnamed because the badge reads nothing from the theme: its blue and white stay
// the same in every theme. The radius of 20 is more than half the height of one line of size 10
// with its padding, so the ends come out fully round.
Widget MenuBadgeWidget::build(BuildContext&) const {
  return Container{.padding = EdgeInsets::symmetric(8, 3),
                   .decoration = BoxDecoration{.color = Color{0xFF0093F4}, .borderRadius = BorderRadius::circular(20)},
                   .child = Text{.data = text, .style = {.fontSize = 10, .fontWeight = kFontBold, .color = Colors::white}}};
}

// The emoji wins when both it and a leading widget are given. The title doubles as the semantics
// label of the whole row, so it should make sense without the subtitle or badge.
Widget MenuListItemWidget::build(BuildContext& context) const {
  const auto& menu = appColors(context).menuTabThemeDataV3;
  // The emoji tile is a faint 12 percent tint of the label colour, so it follows the theme. A
  // caller's own leading widget is used as it is, without the 36 by 36 tile, and has to bring its
  // own size for the titles of neighbouring rows to line up.
  Widget lead = leadingEmoji.empty()
                    ? leading
                    : Widget(Container{.decoration = BoxDecoration{.color = menu.sectionLabelColor.withOpacity(0.12),
                                                                   .borderRadius = BorderRadius::circular(10)},
                                       .width = 36,
                                       .height = 36,
                                       .child = Center{.child = Text{.data = leadingEmoji, .style = {.fontSize = 18}}}});
  // The badge goes in before the chevron, so the chevron stays at the right edge with or without
  // one. A badge "New" gives two widgets 6 apart; an empty badge gives the chevron alone and no
  // gap.
  std::vector<Widget> trailing;
  if (!badge.empty()) trailing.push_back(MenuBadgeWidget{.text = badge});
  trailing.push_back(Icon{.icon = kChevronRight, .size = 20, .color = menu.sectionLabelColor});
  // Opaque hit testing lets the padding and the empty space between the texts and the chevron take
  // the tap too.
  return Semantics{
      .label = title,
      .child = GestureDetector{
          .behavior = HitTestBehavior::opaque,
          .onTap = onTap,
          .child = Padding{
              .padding = EdgeInsets::symmetric(14, 12),
              .child = Row{.spacing = 12,
                           .children = {lead,
                                        Expanded{.child = Column{
                                                     .mainAxisSize = MainAxisSize::min,
                                                     .crossAxisAlignment = CrossAxisAlignment::start,
                                                     .spacing = 2,
                                                     .children = {Text{.data = title,
                                                                       .style = {.fontSize = 13,
                                                                                 .fontWeight = FontWeight::w600,
                                                                                 .color = rowTextColor(context)}},
                                                                  Text{.data = subtitle,
                                                                       .style = {.fontSize = 10,
                                                                                 .fontWeight = kFontNormal,
                                                                                 .color = menu.sectionLabelColor}}}}},
                                        Row{.mainAxisSize = MainAxisSize::min, .spacing = 6,
                                            .children = std::move(trailing)}}}}}};
}

// Dividers go between rows, not around them: three children give five entries, child, line, child,
// line, child, and a single child gives no line. With no children the title and an empty bordered
// card are still drawn, so a caller that wants nothing shown has to leave the section out.
Widget MenuSectionWidget::build(BuildContext& context) const {
  const auto& menu = appColors(context).menuTabThemeDataV3;
  std::vector<Widget> rows;
  for (std::size_t i = 0; i < children.size(); ++i) {
    if (i > 0) rows.push_back(Divider{.height = 1, .thickness = 1, .color = menu.cardBorderColor});
    rows.push_back(children[i]);
  }
  // Stretch makes the rows and dividers span the full card width. The clip is needed because they
  // are rectangles, which would otherwise paint over the card's rounded corners.
  return Column{
      .mainAxisSize = MainAxisSize::min,
      .crossAxisAlignment = CrossAxisAlignment::stretch,
      .spacing = 8,
      .children = {Padding{.padding = EdgeInsets{4, 0, 0, 0},
                           .child = Text{.data = title,
                                         .style = {.fontSize = 12, .fontWeight = FontWeight::w600,
                                                   .color = menu.sectionLabelColor}}},
                   Container{.decoration = BoxDecoration{.color = menu.cardColor,
                                                         .border = Border::all(menu.cardBorderColor, 1),
                                                         .borderRadius = BorderRadius::circular(16)},
                             .clipBehavior = Clip::antiAlias,
                             .child = Column{.mainAxisSize = MainAxisSize::min,
                                             .crossAxisAlignment = CrossAxisAlignment::stretch,
                                             .children = std::move(rows)}}}};
}

}  // namespace plannora
