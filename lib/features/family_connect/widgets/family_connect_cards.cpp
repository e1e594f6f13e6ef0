/*
 * Builds the two cards of the family-connect list out of a shared frame and a shared button. Both
 * cards are plain descriptions: they take their record and callbacks as fields, keep no state, and
 * leave the result of a tap to the caller. The connected card gets its second line from
 * connectedStatusLine(), which counts calendar days against the `now` it is given, so the text
 * changes only when the card is built again with a later `now`. The pending card passes its two
 * callbacks to a pair of buttons of equal width.
 */
#include "lib/features/family_connect/widgets/family_connect_cards.h"

#include "lib/design/font_utils_ex.h"
#include "lib/design/theme_constants.h"
#include "lib/design/theme_ex.h"
#include "lib/features/family_connect/widgets/parent_connect_parts.h"
#include "platform/core/date_format.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/icon.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/scaffold.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"
#include "platform/ui/material_icons.h"

namespace plannora {

using namespace ui;

namespace {

constexpr int kRemoveCircle = ui::material_icons::kRemoveCircleOutline;  // remove_circle_outline

// The outline and rounded corners shared by both cards, so a change here alters the two together.
// Colours are looked up from the context at each build and follow the current theme.
Widget cardFrame(BuildContext& context, Widget child) {
  const auto& colors = newDesignSystemColor(context);
  return Container{.padding = EdgeInsets::all(16),
                   .decoration = BoxDecoration{.color = colors.cardColor,
                                               .border = Border::all(colors.outlineColor.withOpacity(0.25), 1),
                                               .borderRadius = BorderRadius::circular(16)},
                   .child = std::move(child)};
}

// The height is fixed at 42 but no width is set, so the caller decides it, here through Expanded.
// The border is drawn in both variants, in the accent colour when primary, which keeps the two the
// same size side by side. Opaque hit testing makes the area around the text take taps as well.
Widget pillButton(BuildContext& context, const std::string& text, bool primary, std::function<void()> onTap) {
  const auto& colors = newDesignSystemColor(context);
  return Semantics{.label = text,
                   .role = SemanticsRole::button,
                   .child = GestureDetector{.behavior = HitTestBehavior::opaque,
                                            .onTap = std::move(onTap),
                                            .child = Container{.decoration = BoxDecoration{
                                                                   .color = primary ? kAccentColor : colors.cardColor,
                                                                   .border = Border::all(primary ? kAccentColor : colors.outlineColor.withOpacity(0.6), 1),
                                                                   .borderRadius = BorderRadius::circular(12)},
                                                               .height = 42,
                                                               .child = Center{.child = Text{
                                                                                   .data = text,
                                                                                   .style = poppinsSemiBold14(context).merge(
                                                                                       {.color = primary ? Colors::white : colors.textColor})}}}}};
}

}  // namespace

// Picks the wording by calendar days, not by elapsed hours: connected on 4 March at 23:50 and seen
// on 5 March at 00:10 gives 1, so "Connected yesterday" after only twenty minutes.
std::string connectedStatusLine(const std::optional<DateTime>& connectedAt, const DateTime& now) {
  const std::optional<int> days = daysSinceConnection(connectedAt, now);
  // Must stay ahead of the last line, which reads connectedAt without a check: a missing time
  // gives no day count and leaves here.
  if (!days) return "";
  if (*days == 0) return "Connected today";
  if (*days == 1) return "Connected yesterday";
  // The date is converted to local time first, so it names the same day the count is based on:
  // 23:30 UTC on 4 March reads "5 Mar" in Berlin. The year is not shown.
  return "Connected " + DateFormat("d MMM").format(connectedAt->toLocal());
}

// The `now` field stands in for the clock, so a caller can give all its cards one moment and a
// test can fix it.
Widget ConnectedParentCard::build(BuildContext& context) const {
  const auto& colors = newDesignSystemColor(context);
  std::vector<Widget> lines{Text{.data = parent.name, .style = poppinsSemiBold16(context)}};
  // The line is added only when there is text. An empty Text would still take its place in the
  // column, along with the spacing of 2.
  if (const std::string status = connectedStatusLine(parent.connectedAt, now); !status.empty())
    lines.push_back(Text{.data = status, .style = poppinsRegular13(context).merge({.color = colors.secondaryTextColor})});
  // The icon has no text of its own, so this label serves both as the tooltip and as what a screen
  // reader says. The name in it tells apart the remove buttons of several cards.
  const std::string label = "Remove " + parent.name;
  // The icon is 22 wide but the box around it is 40 by 40. With opaque hit testing the whole box
  // takes the tap, not just the drawn shape.
  Widget remove = Tooltip{.message = label,
                          .child = Semantics{.label = label,
                                             .role = SemanticsRole::button,
                                             .child = GestureDetector{.behavior = HitTestBehavior::opaque,
                                                                      .onTap = onRemove,
                                                                      .child = SizedBox{.width = 40,
                                                                                        .height = 40,
                                                                                        .child = Center{.child = Icon{
                                                                                                            .icon = IconData{kRemoveCircle},
                                                                                                            .size = 22,
                                                                                                            .color = Color{0xFFE5484D}}}}}}};
  // Expanded gives the texts whatever width the circle and the button leave, which holds the
  // button at the right edge and makes a long name wrap instead of pushing it out.
  return cardFrame(context, Row{.spacing = 12,
                                .children = {ConnectInitialsCircle{.name = parent.name},
                                             Expanded{.child = Column{.mainAxisSize = MainAxisSize::min,
                                                                      .crossAxisAlignment = CrossAxisAlignment::start,
                                                                      .spacing = 2,
                                                                      .children = std::move(lines)}},
                                             remove}});
}

// Works in two rows, the person with the pill above and the buttons below. Nothing changes here on
// a tap: the card stays as it is until the caller rebuilds the list.
Widget PendingInviteCard::build(BuildContext& context) const {
  const auto& colors = newDesignSystemColor(context);
  Widget pill = Container{.padding = EdgeInsets::symmetric(10, 4),
                          .decoration = BoxDecoration{.color = Color{0xFFF5A524}.withOpacity(0.16),
                                                      .borderRadius = BorderRadius::circular(20)},
                          .child = Text{.data = "Needs approval",
                                        .style = poppinsSemiBold11(context).merge({.color = Color{0xFFB26B00}})}};
  // Unlike the status line of a connected parent, the e-mail line is added without a check. An
  // invitation that came without a parent record has empty strings for both texts.
  Widget top = Row{.spacing = 12,
                   .children = {ConnectInitialsCircle{.name = invite.name},
                                Expanded{.child = Column{.mainAxisSize = MainAxisSize::min,
                                                         .crossAxisAlignment = CrossAxisAlignment::start,
                                                         .spacing = 2,
                                                         .children = {Text{.data = invite.name, .style = poppinsSemiBold16(context)},
                                                                      Text{.data = invite.emailMasked,
                                                                           .style = poppinsRegular13(context).merge(
                                                                               {.color = colors.secondaryTextColor})}}}},
                                pill}};
  // Two Expanded children split the width evenly after the gap of 10: in a row 310 wide each
  // button gets 150. "Review" is the primary one and takes the accent fill.
  Widget buttons = Row{.spacing = 10,
                       .children = {Expanded{.child = pillButton(context, "Decline", false, onDecline)},
                                    Expanded{.child = pillButton(context, "Review", true, onReview)}}};
  // Stretch makes both rows as wide as the card, so the two buttons together span it.
  return cardFrame(context, Column{.mainAxisSize = MainAxisSize::min,
                                   .crossAxisAlignment = CrossAxisAlignment::stretch,
                                   .spacing = 14,
                                   .children = {top, buttons}});
}

}  // namespace plannora
