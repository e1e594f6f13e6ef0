/*
 * Draws the join code, its progress in words and the way to share a link instead. JoinCodeCard
 * chooses its content from the state it holds, while JoinCodeStatusPill gets its words from
 * joinCodePillText, which works without a build context. Both look at the same stage: scanned
 * fades the code and names the person, and declined brings the code back to full strength while
 * the pill says that it still works. The widgets hold no timer and start no request, so progress
 * shows only when they are built again with a newer status.
 */
#include "lib/features/parent/connections/widgets/join_code_card.h"

#include "lib/design/buttons/primary_button_view.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/parent_portal_colors.h"
#include "lib/features/parent/connections/parent_connect_errors.h"
#include "lib/features/parent/connections/widgets/connect_status_view.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/icon.h"
#include "platform/ui/ink_well.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/paint_effects.h"
#include "platform/ui/qr_code.h"
#include "platform/ui/refresh_indicator.h"
#include "platform/ui/semantics.h"
#include "platform/ui/stack.h"
#include "platform/ui/text.h"
#include "lib/design/icon_points.h"

namespace plannora {

using namespace ui;

namespace {

// Also the size of the spinner box and of the failure box, so the card does not jump when one
// replaces another.
constexpr double kQrSize = 220;

// Prefers the first name and falls back to the full scanned name when the first name is empty.
std::string scannerName(const ParentJoinCodeStatus& status) {
  return status.scannedFirstName.empty() ? status.scannedName : status.scannedFirstName;
}

// Stacks the code, the mark and, once scanned, the badge. The code stays in the tree when scanned
// and is only faded to a quarter, so its label with the display code remains for assistive
// technology.
Widget qrWithMark(BuildContext& context, const ParentJoinCode& code, bool scanned) {
  const ParentPortalColors& colors = parentPortalColors(context);
  // Order matters, as later layers are painted over earlier ones. The mark hides a square of 48 by
  // 48 out of 220 by 220, about 5 percent of the area, which the error correction of the QR code
  // has to make up for. A larger mark uses up more of that reserve and can make the code
  // unreadable.
  std::vector<Widget> layers{
      Opacity{.opacity = scanned ? 0.25 : 1.0,
              .child = QrCode{.data = code.qrPayload, .size = kQrSize, .color = colors.ink, .semanticLabel = "Join code " + code.displayCode}},
      Positioned::fill(Center{.child = Container{.decoration = BoxDecoration{.color = colors.surface, .borderRadius = BorderRadius::circular(12)},
                                                 .width = 48,
                                                 .height = 48,
                                                 .child = Center{.child = Icon{.icon = IconData{icon_points::kSchool}, .size = 30, .color = colors.accentStrong}}}})};
  // Pushed last so that the badge covers the mark. MainAxisSize::min keeps its row as narrow as
  // the icon and the word; otherwise the badge would stretch across the code.
  if (scanned)
    layers.push_back(Positioned::fill(Center{.child = Container{
        .padding = EdgeInsets::symmetric(14, 8),
        .decoration = BoxDecoration{.color = colors.successSoft, .borderRadius = BorderRadius::circular(20)},
        .child = Row{.mainAxisSize = MainAxisSize::min,
                     .spacing = 6,
                     .children = {Icon{.icon = IconData{icon_points::kCheckCircle}, .size = 18, .color = colors.success},
                                  Text{.data = "Scanned", .style = poppinsSemiBold14(context).merge({.color = colors.success})}}}}}));
  return SizedBox{.width = kQrSize, .height = kQrSize, .child = Stack{.children = layers}};
}

}  // namespace

// Selects one of three bodies and puts it into a frame that stays the same, with the camera hint
// below in every case.
Widget JoinCodeCard::build(BuildContext& context) const {
  const ParentPortalColors& colors = parentPortalColors(context);
  Widget body;
  // An existing code wins over both loading and an error, so a reload or a failed refresh does not
  // take away a code that can still be shown. The test also guards the dereference of the optional
  // in the next step.
  if (state.joinCode) {
    body = qrWithMark(context, *state.joinCode, state.joinCodeStatus.stage == ParentJoinCodeStage::scanned);
  } else if (state.isLoadingJoinCode) {
    // Reached only without a code, so the spinner belongs to a load that has nothing to show yet.
    body = SizedBox{.width = kQrSize, .height = kQrSize, .child = Center{.child = CircularProgressIndicator{.color = colors.accent}}};
  } else {
    // Neither a code nor a load in progress. joinCodeFailureText turns the stored error into the
    // message, and the button calls onRetry; the card does not change its own state, so the
    // spinner appears once the owner passes a loading state.
    body = SizedBox{.width = kQrSize,
                    .height = kQrSize,
                    .child = Column{.mainAxisAlignment = MainAxisAlignment::center,
                                    .spacing = 12,
                                    .children = {Text{.data = joinCodeFailureText(state.parentConnectError),
                                                      .style = poppinsMedium15(context).merge({.color = colors.ink}),
                                                      .textAlign = TextAlign::center},
                                                 PrimaryButtonView{.onPressed = onRetry, .text = "Try again", .width = 140}}}};
  }
  return Container{
      .padding = EdgeInsets::all(20),
      .decoration = BoxDecoration{.color = colors.surface,
                                  .border = Border::all(colors.cardBorder),
                                  .borderRadius = BorderRadius::circular(20),
                                  .boxShadow = {BoxShadow{.color = colors.shadow, .offset = {0, 4}, .blurRadius = 16}}},
      .child = Column{.crossAxisAlignment = CrossAxisAlignment::center,
                      .spacing = 14,
                      .children = {Center{.child = body},
                                   Text{.data = "Works with the built-in camera on iPhone and Android",
                                        .style = poppinsRegular12(context).merge({.color = colors.inkSecondary}),
                                        .textAlign = TextAlign::center}}}};
}

// The stage decides first and linkShared counts only in the default case: after a scan the title
// names the person even if a link was shared before. With the first name "Mia", scanned gives
// "Waiting for Mia to tap Accept" and declined gives "Mia declined".
JoinCodePillText joinCodePillText(const ParentJoinCodeStatus& status, bool linkShared) {
  const std::string updates = "This screen updates by itself";
  switch (status.stage) {
    case ParentJoinCodeStage::scanned: return {"Waiting for " + scannerName(status) + " to tap Accept", updates};
    case ParentJoinCodeStage::declined:
      return {scannerName(status) + " declined", "The code still works. Show it again when they\u2019re ready."};
    // Every stage not named above ends here, including one added later, which would then read as
    // still waiting.
    default: return {linkShared ? "Link shared \u00b7 waiting for your child" : "Waiting for a scan", updates};
  }
}

// The words come from joinCodePillText, but the colours are chosen here. A new stage that needs
// its own look has to be handled in both places.
Widget JoinCodeStatusPill::build(BuildContext& context) const {
  const ParentPortalColors& colors = parentPortalColors(context);
  const JoinCodePillText text = joinCodePillText(status, linkShared);
  // Switches background and title colour together, so that the warning title always sits on the
  // warning tint. The detail line keeps its colour.
  const bool declined = status.stage == ParentJoinCodeStage::declined;
  return Semantics{.label = text.title,
                   .child = Container{.padding = EdgeInsets::symmetric(16, 10),
                                      .decoration = BoxDecoration{.color = declined ? colors.warningSoft : colors.accentTint,
                                                                  .borderRadius = BorderRadius::circular(16)},
                                      .child = Column{.crossAxisAlignment = CrossAxisAlignment::center,
                                                      .spacing = 2,
                                                      .children = {Text{.data = text.title,
                                                                        .style = poppinsSemiBold14(context).merge({.color = declined ? colors.warning : colors.accentStrong}),
                                                                        .textAlign = TextAlign::center},
                                                                   Text{.data = text.detail,
                                                                        .style = poppinsRegular12(context).merge({.color = colors.inkSecondary}),
                                                                        .textAlign = TextAlign::center}}}}};
}

// Only the row with icon and text reacts to taps; the caps line above it is outside the InkWell.
Widget SendLinkBlock::build(BuildContext& context) const {
  const ParentPortalColors& colors = parentPortalColors(context);
  return Container{.padding = EdgeInsets::all(16),
                   .decoration = BoxDecoration{.color = colors.surfaceMuted, .borderRadius = BorderRadius::circular(16)},
                   .child = Column{.crossAxisAlignment = CrossAxisAlignment::start,
                                   .spacing = 8,
                                   .children = {CapsLabel{.text = "CAN\u2019T SCAN?"},
                                                InkWell{.onTap = onShare,
                                                        .child = Row{.spacing = 8,
                                                                     .children = {Icon{.icon = IconData{icon_points::kShare}, .size = 20, .color = colors.accentStrong},
                                                                                  Text{.data = "Send the link instead",
                                                                                       .style = poppinsSemiBold15(context).merge({.color = colors.accentStrong})}}}}}}};
}

}  // namespace plannora
