/*
 * Builds the list cards of the detail pages from plain records. Both cards turn their items into
 * tappable rows and pass them to one helper, which adds the dividers and the white rounded
 * background. No state is kept here: a tap only calls the owner's callback, with the item for a
 * linked entry or the index for a checklist row. A tick therefore shows once the owner builds the
 * card again with changed items. The banner stands apart and draws just its text.
 */
#include "lib/features/parent/details/widgets/detail_list_cards.h"

#include "lib/design/widgets/parent_portal/dashed_outline.h"
#include "lib/features/parent/details/widgets/detail_styles.h"
#include "platform/ui/container.h"
#include "platform/ui/divider.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/icon.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

namespace {

// Takes the rows by value and moves them into the column with a divider between neighbours: three
// rows become five children. An empty list gives a card without children, so callers decide
// whether to show one at all.
Widget whiteCard(const ParentPortalColors& c, std::vector<Widget> rows) {
  std::vector<Widget> separated;
  for (Widget& row : rows) {
    // Testing the output list puts a divider before each row but the first, so none is left at the
    // top or the bottom edge.
    if (!separated.empty()) separated.push_back(Divider{.height = 1, .thickness = 1, .color = c.divider});
    separated.push_back(std::move(row));
  }
  return Container{.decoration = BoxDecoration{.color = c.surface, .borderRadius = BorderRadius::circular(16)},
                   .child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch, .children = std::move(separated)}};
}

// Only draws the state; the tap belongs to the row around it. The fixed 22 by 22 size keeps the
// labels aligned whether or not the check icon is there, as an unticked box has an empty child.
Widget logisticsCheckbox(const ParentPortalColors& c, bool ticked) {
  return Container{.alignment = Alignment::center(),
                   .decoration = BoxDecoration{.color = ticked ? c.success : c.surface,
                                               .border = Border::all(ticked ? c.success : detail_style::kCheckOutline, 1.5),
                                               .borderRadius = BorderRadius::circular(6)},
                   .width = 22,
                   .height = 22,
                   .child = ticked ? Widget(Icon{.icon = IconData{detail_style::kCheck}, .size = 15, .color = c.onAccent})
                                   : Widget()};
}

}  // namespace

// The whole row is one button named by the item's title, and the opaque hit test lets the padding
// and the gaps take the tap too. The kind only picks the caption and its colour: an exam is marked
// in the danger colour, the rest as "TASK" in the accent colour.
Widget LinkedItemTile::build(BuildContext& context) const {
  const ParentPortalColors& c = parentPortalColors(context);
  const bool exam = item.type == LinkedItemType::exam;
  return Semantics{
      .label = item.title,
      .role = SemanticsRole::button,
      .child = GestureDetector{
          .behavior = HitTestBehavior::opaque,
          .onTap = onTap,
          .child = Padding{
              .padding = {14, 12, 10, 12},
              .child = Row{.spacing = 10,
                           .children = {Expanded{.child = Column{
                                                     .crossAxisAlignment = CrossAxisAlignment::start,
                                                     .spacing = 2,
                                                     .children = {Text{.data = exam ? "EXAM" : "TASK",
                                                                       .style = detail_style::text(context, 11, 700, exam ? c.danger : c.accent)},
                                                                  Text{.data = item.title, .style = detail_style::text(context, 14, 700, c.ink)},
                                                                  Text{.data = item.dateLabel,
                                                                       .style = detail_style::text(context, 12, 400, c.inkMuted)}}}},
                                        Icon{.icon = IconData{detail_style::kChevronRight}, .size = 20, .color = c.inkMuted}}}}}};
}

Widget LinkedItemsCard::build(BuildContext& context) const {
  std::vector<Widget> rows;
  for (const LinkedClassItem& item : items)
    rows.push_back(LinkedItemTile{.item = item, .onTap = [open = onOpen, item] {
                                    // The callback and the item are captured by value, because a
                                    // tap comes long after build() and its loop variable are gone.
                                    // The check is needed since calling an empty std::function
                                    // throws, so without `onOpen` a tap does nothing.
                                    if (open) open(item);
                                  }});
  return whiteCard(parentPortalColors(context), std::move(rows));
}

Widget LogisticsCard::build(BuildContext& context) const {
  const ParentPortalColors& c = parentPortalColors(context);
  std::vector<Widget> rows;
  // Counts by index because the position in `items` is what the owner gets back from a tap. Rows
  // must therefore stay in list order, with none skipped.
  for (std::size_t i = 0; i < items.size(); ++i) {
    const LogisticsItem& item = items[i];
    std::vector<Widget> texts{Text{.data = item.label,
                                   .style = item.ticked ? detail_style::text(context, 14, 500, c.inkMuted)
                                                              .merge({.decoration = TextDecoration::lineThrough})
                                                        : detail_style::text(context, 14, 700, c.ink)}};
    // An item without a detail, such as "Lift home" in the page test, gets a single line and no
    // blank one below it.
    if (!item.detail.empty())
      texts.push_back(Text{.data = item.detail, .style = detail_style::text(context, 12, 400, c.inkMuted)});
    // `checked` repeats the tick for screen readers and for the tests, which read it here and not
    // from the drawn box.
    rows.push_back(Semantics{
        .label = item.label,
        .role = SemanticsRole::button,
        .checked = item.ticked,
        .child = GestureDetector{
            .behavior = HitTestBehavior::opaque,
            .onTap = [toggle = onToggle, i] {
              if (toggle) toggle(i);
            },
            .child = Padding{.padding = {14, 12, 14, 12},
                             .child = Row{.spacing = 12,
                                          .children = {logisticsCheckbox(c, item.ticked),
                                                       Expanded{.child = Column{.crossAxisAlignment = CrossAxisAlignment::start,
                                                                                .spacing = 2,
                                                                                .children = std::move(texts)}}}}}}});
  }
  return whiteCard(c, std::move(rows));
}

// Aligned to the start of the cross axis, so the icon stays beside the first line when the text
// wraps. Expanded gives the text the width left over by the icon, which is what makes it wrap.
Widget DashedInfoBanner::build(BuildContext& context) const {
  const ParentPortalColors& c = parentPortalColors(context);
  return DashedOutline{.color = c.outline,
                       .fill = c.surface,
                       .radius = 14,
                       .child = Padding{.padding = EdgeInsets::all(14),
                                        .child = Row{.crossAxisAlignment = CrossAxisAlignment::start,
                                                     .spacing = 10,
                                                     .children = {Icon{.icon = IconData{detail_style::kInfo}, .size = 18, .color = c.inkSubtle},
                                                                  Expanded{.child = Text{.data = text,
                                                                                         .style = detail_style::text(context, 13, 500, c.inkSubtle)}}}}}};
}

}  // namespace plannora
