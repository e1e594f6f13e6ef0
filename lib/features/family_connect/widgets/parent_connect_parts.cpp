/*
 * Draws the small pieces that the family-connect screens share and asks their yes-or-no questions.
 * The widgets hold only the values they are given and look up colours and fonts from the context
 * at each build. For a question, showParentConnectDeclineSheet supplies the wording and
 * showParentConnectConfirmSheet puts a ParentConnectConfirmSheet in a bottom sheet; the button
 * tapped there pops the sheet with a bool, which becomes the result of the task the caller awaits.
 */
#include "lib/features/family_connect/widgets/parent_connect_parts.h"

#include "lib/design/buttons/primary_button_view.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/theme_constants.h"
#include "lib/design/theme_ex.h"
#include "lib/features/family_connect/services/parent_connect_invite.h"
#include "lib/ui_common/custom_bottom_sheet.h"
#include <cctype>

#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/icon.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/navigator.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/scaffold.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

// The letters scale with the circle at 0.36 of its size: the default 44 gives 15.84 and the 64 of
// the invitation screen gives 23.04. The font size of the base style is therefore always
// overridden.
Widget ConnectInitialsCircle::build(BuildContext& context) const {
  const Color letters = filled ? Colors::white : kAccentColor;
  return Container{.decoration = BoxDecoration{.color = filled ? kAccentColor : kAccentColor.withOpacity(0.2),
                                               .shape = BoxShape::circle},
                   .width = size,
                   .height = size,
                   .child = Center{.child = Text{.data = connectInitials(name),
                                                 .style = poppinsSemiBold16(context).merge(
                                                     {.fontSize = size * 0.36, .color = letters})}}};
}

// The opaque hit test makes the whole 40 by 40 box take the tap, not just the 20-point icon in it.
// An empty tooltip would leave the button without an accessible name.
Widget ConnectRoundButton::build(BuildContext& context) const {
  const auto& colors = newDesignSystemColor(context);
  return Tooltip{.message = tooltip,
                 .child = Semantics{.label = tooltip,
                                    .role = SemanticsRole::button,
                                    .child = GestureDetector{.behavior = HitTestBehavior::opaque,
                                                             .onTap = onTap,
                                                             .child = Container{.decoration = BoxDecoration{
                                                                                    .color = colors.cardColor,
                                                                                    .border = Border::all(colors.outlineColor.withOpacity(0.3), 1),
                                                                                    .shape = BoxShape::circle},
                                                                                .width = 40,
                                                                                .height = 40,
                                                                                .child = Center{.child = Icon{.icon = IconData{icon},
                                                                                                              .size = 20,
                                                                                                              .color = colors.textColor}}}}}};
}

Widget ConnectCapsLabel::build(BuildContext& context) const {
  const auto& colors = newDesignSystemColor(context);
  std::string caps = text;
  for (char& c : caps) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return Text{.data = caps,
              .style = poppinsSemiBold12(context).merge({.color = colors.secondaryTextColor, .letterSpacing = 0.8})};
}

// The column takes only the height of its content, so the sheet is no taller than its text and
// buttons. Both buttons close the sheet through Navigator::pop, and the value they pass must stay
// a bool to match the type showParentConnectConfirmSheet asks for.
Widget ParentConnectConfirmSheet::build(BuildContext& context) const {
  const auto& colors = newDesignSystemColor(context);
  BuildContext* sheet = &context;  // the sheet's own context: its buttons run while it is shown
  return SafeArea{
      .top = false,
      .child = Padding{
          .padding = EdgeInsets{24, 12, 24, 16},
          .child = Column{
              .mainAxisSize = MainAxisSize::min,
              .crossAxisAlignment = CrossAxisAlignment::stretch,
              .children = {
                  Center{.child = Container{.decoration = BoxDecoration{.color = colors.outlineColor.withOpacity(0.5),
                                                                        .borderRadius = BorderRadius::circular(2)},
                                            .width = 40,
                                            .height = 4}},
                  SizedBox{.height = 20},
                  Text{.data = title, .style = poppinsBold20(context)},
                  SizedBox{.height = 10},
                  Text{.data = body,
                       .style = poppinsRegular14(context).merge({.color = colors.secondaryTextColor, .height = 1.5})},
                  SizedBox{.height = 24},
                  PrimaryButtonView{.onPressed = [sheet] { Navigator::pop(*sheet, true); }, .text = confirmLabel, .height = 50},
                  SizedBox{.height = 6},
                  Semantics{.label = "Go back",
                            .role = SemanticsRole::button,
                            .child = GestureDetector{.behavior = HitTestBehavior::opaque,
                                                     .onTap = [sheet] { Navigator::pop(*sheet, false); },
                                                     .child = Container{.padding = EdgeInsets::symmetric(0, 12),
                                                                        .child = Center{.child = Text{
                                                                                            .data = "Go back",
                                                                                            .style = poppinsSemiBold14(context)}}}}}}}}};
}

// A caller must check for a contained true, not just for a value: an optional holding false, as
// "Go back" gives, still converts to true in a condition. The strings are taken by value and moved
// into the sheet, so it owns its text while it is shown.
Task<std::optional<bool>> showParentConnectConfirmSheet(BuildContext& context, std::string title, std::string body,
                                                        std::string confirmLabel) {
  return showCustomBottomSheet<bool>(
      context, ParentConnectConfirmSheet{.title = std::move(title), .body = std::move(body), .confirmLabel = std::move(confirmLabel)},
      {.isScrollControlled = true});
}

Task<std::optional<bool>> showParentConnectDeclineSheet(BuildContext& context, const std::string& name) {
  return showParentConnectConfirmSheet(context, "Decline " + name + "\u2019s invite?",
                                       "Nothing is shared. " + name +
                                           " will see that you didn\u2019t accept, and can send a new invite later.",
                                       "Decline");
}

}  // namespace plannora
