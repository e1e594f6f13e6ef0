/*
 * Builds the status page of the connect flow from plain values: an icon in a tinted circle, a
 * label, a title, a text, an optional info card and a button. ConnectStatusView puts
 * AddStudentHeader on top and uses CapsLabel for its label, and NoConnectionView is the same page
 * with fixed texts. These widgets hold no changing state of their own; back and button taps go
 * straight to the callbacks they were given.
 */
#include "lib/features/parent/connections/widgets/connect_status_view.h"

#include "lib/design/buttons/primary_button_view.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/parent_portal_colors.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/icon.h"
#include "platform/ui/ink_well.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/scaffold.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"
#include "lib/design/icon_points.h"
#include "platform/ui/material_icons.h"

namespace plannora {

using namespace ui;

namespace {
// Comes from the Material icon set, unlike the other icons named here, which come from
// icon_points.
constexpr int kWifiOff = ui::material_icons::kWifiOff;    // wifi_off
}  // namespace

// Draws the back arrow and the fixed title "Connect". It does not navigate by itself, so the owner
// decides through onBack where the arrow leads. The padding widens the tap area from the icon's 22
// to 22 + 8 + 8 = 38.
Widget AddStudentHeader::build(BuildContext& context) const {
  const ParentPortalColors& colors = parentPortalColors(context);
  return Row{.spacing = 8,
             .children = {Semantics{.label = "Back",
                                    .role = SemanticsRole::button,
                                    .child = InkWell{.onTap = onBack,
                                                     .borderRadius = BorderRadius::circular(20),
                                                     .child = Padding{.padding = EdgeInsets::all(8),
                                                                      .child = Icon{.icon = IconData{icon_points::kArrowBack}, .size = 22, .color = colors.ink}}}},
                          Text{.data = "Connect", .style = poppinsSemiBold17(context).merge({.color = colors.ink})}}};
}

// Shows the text exactly as given. Nothing is converted to capitals here, so callers pass it in
// capitals, as NoConnectionView does.
Widget CapsLabel::build(BuildContext& context) const {
  const ParentPortalColors& colors = parentPortalColors(context);
  return Text{.data = text, .style = poppinsSemiBold12(context).merge({.color = colors.accentStrong, .letterSpacing = 1.2})};
}

// Collects the parts in a vector first, because the info card is present on some pages only and
// has to land between the text and the button.
Widget ConnectStatusView::build(BuildContext& context) const {
  const ParentPortalColors& colors = parentPortalColors(context);
  std::vector<Widget> children{
      Container{.decoration = BoxDecoration{.color = colors.accentTint, .shape = BoxShape::circle},
                .width = 72,
                .height = 72,
                .child = Center{.child = Icon{.icon = IconData{icon}, .size = 34, .color = colors.accentStrong}}},
      CapsLabel{.text = capsLabel},
      Text{.data = title, .style = poppinsSemiBold24(context).merge({.color = colors.ink})},
      Text{.data = body, .style = poppinsRegular14(context).merge({.color = colors.inkSecondary})}};
  // The card needs both a title and a text; with just one of them it is left out, so a half-filled
  // card never appears.
  if (!infoTitle.empty() && !infoText.empty())
    children.push_back(Container{
        .padding = EdgeInsets::all(14),
        .decoration = BoxDecoration{.color = colors.surface, .border = Border::all(colors.cardBorder), .borderRadius = BorderRadius::circular(14)},
        .child = Row{.crossAxisAlignment = CrossAxisAlignment::start,
                     .spacing = 10,
                     .children = {Icon{.icon = IconData{icon_points::kAutoAwesome}, .size = 20, .color = colors.accent},
                                  Expanded{.child = Column{.crossAxisAlignment = CrossAxisAlignment::start,
                                                           .spacing = 2,
                                                           .children = {Text{.data = infoTitle, .style = poppinsSemiBold14(context).merge({.color = colors.ink})},
                                                                        Text{.data = infoText, .style = poppinsRegular13(context).merge({.color = colors.inkSecondary})}}}}}}});
  // Comes on top of the column's own spacing of 14, so the gap above the button is 14 + 8 + 14 =
  // 36.
  children.push_back(SizedBox{.height = 8});
  children.push_back(PrimaryButtonView{.onPressed = onButton, .text = buttonText, .borderColor = colors.accent, .backgroundColor = colors.accent});
  children.push_back(Center{.child = Text{.data = "Help me with this", .style = poppinsMedium14(context).merge({.color = colors.inkSecondary})}});
  // The header is inside the scroll view and scrolls away with the content. It sits 16 from the
  // sides, while the inner padding moves the content to 16 + 8 = 24.
  return Scaffold{.body = SafeArea{.child = SingleChildScrollView{
                                       .padding = {16, 8, 16, 24},
                                       .child = Column{.crossAxisAlignment = CrossAxisAlignment::start,
                                                       .spacing = 14,
                                                       .children = {AddStudentHeader{.onBack = onBack},
                                                                    Padding{.padding = {8, 16, 8, 0},
                                                                            .child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                                                                                            .spacing = 14,
                                                                                            .children = children}}}}}},
                  .backgroundColor = colors.background};
}

// Needs no context, because ConnectStatusView looks up the colours and fonts when it is built. It
// passes no info title or text, and the retry callback becomes the button's action.
Widget NoConnectionView::build(BuildContext&) const {
  return ConnectStatusView{.icon = kWifiOff,
                           .capsLabel = "NO CONNECTION",
                           .title = "We can't reach the server",
                           .body = "Check your connection and try again. Your details are saved.",
                           .buttonText = "Try again",
                           .onButton = onRetry,
                           .onBack = onBack};
}

}  // namespace plannora
