/*
 * Builds the widget trees for a parent's invitation and for an invitation that could not be
 * opened. Both views are drawn purely from their fields and keep no state: the owner passes new
 * online, responding or state values to change the picture, and the student's answer leaves
 * through the callbacks. The invitation's card is put together from inviteSection and point, and
 * the error view takes its words from inviteErrorTexts, which can also be called without building
 * a widget.
 */
#include "lib/features/family_connect/widgets/parent_connect_invite_views.h"

#include "lib/design/buttons/primary_button_view.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/theme_constants.h"
#include "lib/design/theme_ex.h"
#include "lib/features/family_connect/widgets/parent_connect_parts.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/icon.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/paint_effects.h"
#include "platform/ui/refresh_indicator.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"
#include "platform/ui/material_icons.h"

namespace plannora {

using namespace ui;

namespace {

constexpr int kTick = ui::material_icons::kCheck;     // check
constexpr int kCross = ui::material_icons::kClose;    // close
constexpr int kLinkOff = ui::material_icons::kLinkOff;  // link_off
constexpr int kError = ui::material_icons::kError;    // error
// Shared by the crosses in the card and by the error view's icon and its tint, so a change here
// shows in both.
const Color kRed{0xFFE5484D};

// One line of the card. The flag picks both the glyph and the colour, so the meaning doesn't rest
// on colour alone. Aligning to the start keeps the mark beside the first line when the text wraps,
// and Expanded gives the text the width left after the 18-point icon and the 10-point gap.
Widget point(BuildContext& context, const std::string& text, bool allowed) {
  const Color mark = allowed ? Color{0xFF22A06B} : kRed;
  return Row{.crossAxisAlignment = CrossAxisAlignment::start,
             .spacing = 10,
             .children = {Icon{.icon = IconData{allowed ? kTick : kCross}, .size = 18, .color = mark},
                          Expanded{.child = Text{.data = text, .style = poppinsRegular14(context)}}}};
}

// A caps heading followed by its points in the order given. One flag covers the whole section, so
// allowed and refused points need separate sections.
Widget inviteSection(BuildContext& context, const std::string& label, const std::vector<std::string>& points, bool allowed) {
  std::vector<Widget> children{ConnectCapsLabel{.text = label}};
  for (const auto& p : points) children.push_back(point(context, p, allowed));
  return Column{.mainAxisSize = MainAxisSize::min,
                .crossAxisAlignment = CrossAxisAlignment::stretch,
                .spacing = 10,
                .children = std::move(children)};
}

}  // namespace

Widget ParentConnectInvitationView::build(BuildContext& context) const {
  const auto& colors = newDesignSystemColor(context);
  // The short name, used in every sentence on this screen. The circle below gets the full
  // invite.name instead, because its initials are worked out from that.
  const std::string name = invite.displayName();
  // The parent's circle is filled and the student's is tinted, with a bar 28 wide and 2 high
  // between them as the joining line.
  Widget circles = Row{.mainAxisAlignment = MainAxisAlignment::center,
                       .children = {ConnectInitialsCircle{.name = invite.name, .size = 64},
                                    Container{.color = kAccentColor.withOpacity(0.4), .width = 28, .height = 2},
                                    ConnectInitialsCircle{.name = studentName, .size = 64, .filled = false}}};
  Widget title = Column{
      .mainAxisSize = MainAxisSize::min,
      .spacing = 4,
      .children = {Text{.data = name + " wants to connect", .style = poppinsBold22(context), .textAlign = TextAlign::center},
                   Text{.data = invite.emailMasked,
                        .style = poppinsRegular14(context).merge({.color = colors.secondaryTextColor}),
                        .textAlign = TextAlign::center}}};
  // The points are fixed text and are not read from the invitation; only the name varies. When
  // what a parent can see or do changes, these lists have to be changed by hand.
  Widget card = Container{
      .padding = EdgeInsets::all(18),
      .decoration = BoxDecoration{.color = colors.cardColor,
                                  .border = Border::all(colors.outlineColor.withOpacity(0.25), 1),
                                  .borderRadius = BorderRadius::circular(16)},
      .child = Column{.mainAxisSize = MainAxisSize::min,
                      .crossAxisAlignment = CrossAxisAlignment::stretch,
                      .spacing = 18,
                      .children = {inviteSection(context, name + " will see",
                                           {"Your classes and timetable", "Exams and scores", "Tasks and how far along they are",
                                            "Activities"},
                                           true),
                                   inviteSection(context, name + " can", {"Add tasks, events and classes to your planner"}, true),
                                   inviteSection(context, name + " won\u2019t see", {"Your personal notes"}, false)}}};
  // Accepting needs a connection and no answer under way. The same value feeds the semantics, the
  // tap handler and the opacity below, so what is announced, what works and what is drawn agree.
  const bool enabled = online && !responding;
  // Depends on the connection alone, so the accessible name stays "Accept" while the spinner
  // stands in for the visible text.
  const std::string label = online ? "Accept" : "Reconnect to accept";
  // Both branches are wrapped in Widget because the conditional operator needs one common type.
  Widget inner = responding ? Widget(CircularProgressIndicator{.strokeWidth = 2, .color = Colors::white, .size = 20})
                            : Widget(Text{.data = label, .style = poppinsSemiBold15(context).merge({.color = Colors::white})});
  // Fading marks only the offline case. Idle and online gives 1.0, offline gives 0.4, and
  // responding gives 1.0 even though the button is disabled, so the spinner is drawn at full
  // strength. A disabled button gets an empty handler in place of onAccept.
  Widget accept = Semantics{
      .label = label,
      .role = SemanticsRole::button,
      .enabled = enabled,
      .child = GestureDetector{
          .behavior = HitTestBehavior::opaque,
          .onTap = enabled ? onAccept : std::function<void()>{},
          .child = Opacity{.opacity = enabled || responding ? 1.0 : 0.4,
                           .child = Container{.decoration = BoxDecoration{.color = kAccentColor,
                                                                          .borderRadius = BorderRadius::circular(12)},
                                              .height = 50,
                                              .child = Center{.child = inner}}}}};
  // Only a running answer blocks this one, so it stays active while offline. Blocking it during
  // responding keeps a second answer from being sent on top of the first.
  Widget decline = Semantics{
      .label = "Decline",
      .role = SemanticsRole::button,
      .enabled = !responding,
      .child = GestureDetector{.behavior = HitTestBehavior::opaque,
                               .onTap = responding ? std::function<void()>{} : onDecline,
                               .child = Container{.padding = EdgeInsets::symmetric(0, 10),
                                                  .child = Center{.child = Text{.data = "Decline",
                                                                                .style = poppinsSemiBold14(context).merge(
                                                                                    {.color = colors.secondaryTextColor})}}}}};
  Widget footnote = Text{.data = "Once connected, only " + name + " can end the connection.",
                         .style = poppinsRegular12(context).merge({.color = colors.secondaryTextColor}),
                         .textAlign = TextAlign::center};
  // The buttons and the footnote sit outside the scroll view, so they stay in sight however long
  // the card is. Expanded needs a bounded height, so this view can't be placed directly inside
  // another vertical scroll view.
  return Column{
      .crossAxisAlignment = CrossAxisAlignment::stretch,
      .children = {Expanded{.child = SingleChildScrollView{.padding = EdgeInsets{20, 8, 20, 16},
                                                           .child = Column{.mainAxisSize = MainAxisSize::min,
                                                                           .crossAxisAlignment = CrossAxisAlignment::stretch,
                                                                           .spacing = 20,
                                                                           .children = {circles, title, card}}}},
                   Padding{.padding = EdgeInsets{20, 8, 20, 16},
                           .child = Column{.mainAxisSize = MainAxisSize::min,
                                           .crossAxisAlignment = CrossAxisAlignment::stretch,
                                           .spacing = 4,
                                           .children = {accept, decline, footnote}}}}};
}

// A gone invitation is decided first and has its own wording, so state.message is left out there;
// in the other case the message is shown as it came. With an empty name the gone text reads "Ask
// your parent to send you a new invite." The full name is used here, not the short one of the
// invitation view.
InviteErrorTexts inviteErrorTexts(const ParentConnectInviteState& state) {
  const std::string name = state.invite.name.empty() ? "your parent" : state.invite.name;
  if (state.isGone())
    return {"This invite no longer works",
            "It has expired or been replaced by a newer link. Ask " + name + " to send you a new invite."};
  return {"This invite couldn\u2019t be opened", state.message};
}

Widget ParentConnectInviteErrorView::build(BuildContext& context) const {
  const auto& colors = newDesignSystemColor(context);
  const InviteErrorTexts texts = inviteErrorTexts(state);
  // The same test that inviteErrorTexts makes, so the broken-link icon goes with the "no longer
  // works" text and the error icon with the other one.
  const bool gone = state.isGone();
  // Expanded takes the height above the button and centres the icon and texts in it, which holds
  // "OK" at the bottom edge.
  return Padding{
      .padding = EdgeInsets{24, 24, 24, 16},
      .child = Column{
          .crossAxisAlignment = CrossAxisAlignment::stretch,
          .children = {
              Expanded{.child = Column{
                           .mainAxisAlignment = MainAxisAlignment::center,
                           .spacing = 14,
                           .children = {Center{.child = Container{.decoration = BoxDecoration{.color = kRed.withOpacity(0.12),
                                                                                             .borderRadius = BorderRadius::circular(16)},
                                                                  .width = 64,
                                                                  .height = 64,
                                                                  .child = Center{.child = Icon{.icon = IconData{gone ? kLinkOff : kError},
                                                                                                .size = 30,
                                                                                                .color = kRed}}}},
                                        Text{.data = texts.title, .style = poppinsBold20(context), .textAlign = TextAlign::center},
                                        Text{.data = texts.body,
                                             .style = poppinsRegular14(context).merge({.color = colors.secondaryTextColor, .height = 1.5}),
                                             .textAlign = TextAlign::center}}}},
              PrimaryButtonView{.onPressed = onOk, .text = "OK", .height = 50}}}};
}

}  // namespace plannora
