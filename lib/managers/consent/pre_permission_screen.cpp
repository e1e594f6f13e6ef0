/*
 * Builds the privacy explanation from fixed texts and opens it as a dialog that reports how it was
 * left. The screen itself knows nothing of navigation: it only calls `onContinue`, and the opening
 * function supplies the callback that closes the dialog with true. Two helpers make the repeated
 * parts, headed text sections and icon cards, and each brings its own space below. The consent
 * manager awaits the result before it asks anything else.
 */
#include "lib/managers/consent/pre_permission_screen.h"

#include "lib/design/buttons/primary_button_view.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/theme_constants.h"
#include "lib/design/theme_ex.h"
#include "platform/ui/container.h"
#include "platform/ui/dialog.h"
#include "platform/ui/flex.h"
#include "platform/ui/icon.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/navigator.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/scaffold.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/text.h"
#include "platform/ui/material_icons.h"

namespace plannora {

using namespace ui;

namespace {

// The cards' icons: security, control_point and monetization_on, by their code points in the
// Material icon font the page is served (its numbering, not the mobile toolkit's; the outlined
// money glyph has no counterpart there, the filled one stands in).
constexpr int kSecurityIcon = ui::material_icons::kSecurity;
constexpr int kControlPointIcon = ui::material_icons::kControlPoint;
constexpr int kMonetizationIcon = ui::material_icons::kMonetizationOn;

// Returns one column holding the heading, a small gap, one text per line and a closing gap. "What
// we collect" with its three lines thus becomes six children. With no lines, the heading and both
// gaps remain.
Widget permissionSection(BuildContext& context, const char* heading, std::vector<std::string> lines) {
  std::vector<Widget> children{Text{.data = heading, .style = poppinsBold16(context)}, SizedBox{.height = 6}};
  // `lines` was taken by value, so its strings belong to this function and can be moved into the
  // widgets.
  for (auto& line : lines) children.push_back(Text{.data = std::move(line), .style = poppinsRegular14(context)});
  // The space below is part of the section, so build() can list sections one after another without
  // spacers between them. Dropping it would make each section touch what follows.
  children.push_back(SizedBox{.height = 16});
  return Column{.crossAxisAlignment = CrossAxisAlignment::start, .children = std::move(children)};
}

// The icon is passed as a code point, which must exist in the icon font the page is served. The
// text column sits in an Expanded, so it takes the width left beside the 24 wide icon and the 12
// wide gap, and longer texts wrap there. The bottom padding of 12 separates a card from the next
// one.
Widget card(BuildContext& context, int codePoint, const char* title, const char* text) {
  const auto& colors = newDesignSystemColor(context);
  return Padding{
      .padding = EdgeInsets{.bottom = 12},
      .child = Container{
          .padding = EdgeInsets::all(14),
          .decoration = BoxDecoration{.color = colors.cardColor, .borderRadius = BorderRadius::circular(12)},
          .child = Row{.crossAxisAlignment = CrossAxisAlignment::start,
                       .children = {Icon{.icon = IconData{.codePoint = codePoint}, .size = 24, .color = kAccentColor},
                                    SizedBox{.width = 12},
                                    Expanded{.child = Column{
                                                 .crossAxisAlignment = CrossAxisAlignment::start,
                                                 .children = {Text{.data = title, .style = poppinsBold14(context)},
                                                              SizedBox{.height = 4},
                                                              Text{.data = text, .style = poppinsRegular12(context)}}}}}}}};
}

}  // namespace

// The title and the button stand outside the scroll view, and only the part between them scrolls.
// On a small display the long text therefore cannot push "Continue" out of sight, which matters
// because that button is the only way on. The Expanded gives the scroll view the height left over
// by the fixed parts; content added inside it scrolls, while content added beside it takes height
// away from it.
Widget PrePermissionScreen::build(BuildContext& context) const {
  return Scaffold{
      .body = SafeArea{
          .child = Padding{
              .padding = EdgeInsets::symmetric(20, 0),
              .child = Column{
                  .crossAxisAlignment = CrossAxisAlignment::stretch,
                  .children = {
                      SizedBox{.height = 16},
                      Text{.data = "Privacy & Data", .style = poppinsBold18(context), .textAlign = TextAlign::center},
                      SizedBox{.height = 12},
                      Expanded{.child = SingleChildScrollView{.child = Column{
                                   .crossAxisAlignment = CrossAxisAlignment::stretch,
                                   .children = {
                                       Center{.child = Image{.source = ImageSource::asset("assets/images/pnr_green_logo.png"),
                                                             .width = 72,
                                                             .height = 72,
                                                             .semanticLabel = "Plannora logo"}},
                                       SizedBox{.height = 8},
                                       Text{.data = "Plannora", .style = poppinsBold24(context), .textAlign = TextAlign::center},
                                       SizedBox{.height = 20},
                                       permissionSection(context, "We care about your privacy",
                                               {"We want to be transparent about how we use your data to improve your "
                                                "experience and keep Plannora free."}),
                                       permissionSection(context, "What we collect",
                                               {"• App usage analytics to improve features",
                                                "• Device information for compatibility",
                                                "• Optional: Personalized ad preferences"}),
                                       permissionSection(context, "Why we collect it",
                                               {"• To fix bugs and improve app performance",
                                                "• To provide relevant, helpful ads",
                                                "• To keep the app free for students worldwide"}),
                                       card(context, kSecurityIcon, "Your data is safe",
                                            "We never sell your personal information and follow strict privacy standards."),
                                       card(context, kControlPointIcon, "You're in control",
                                            "You can change your privacy settings anytime in the app settings."),
                                       card(context, kMonetizationIcon, "Keeps the app free",
                                            "Relevant ads help us provide Plannora for free to millions of students.")}}}},
                      SizedBox{.height = 12},
                      PrimaryButtonView{.onPressed = onContinue, .text = "Continue"},
                      SizedBox{.height = 16}}}}}};
}

// Not a coroutine itself: it passes on the task of showDialog, so the caller has to await the
// result. The dialog is made to look and act like a page: the barrier is fully transparent, a tap
// on it closes nothing, and the route has a name of its own.
Task<std::optional<bool>> showPrePermissionScreen(BuildContext& context) {
  return showDialog<bool>(context, {.builder = [](BuildContext& screen) -> Widget {
                                      // The context of the opened screen, not the caller's, goes
                                      // to the button, so the pop is aimed at this screen. It is
                                      // kept as a pointer because the press comes after the
                                      // builder has returned.
                                      BuildContext* self = &screen;
                                      // The true given here becomes the value of the optional. If
                                      // the screen goes away in another way the optional is empty,
                                      // which the consent flow reads as false, so it shows the
                                      // screen again at the next start.
                                      return PrePermissionScreen{.onContinue = [self] { Navigator::pop(*self, true); }};
                                    },
                                    .barrierDismissible = false,
                                    .barrierColor = Color{0x00000000},
                                    .routeSettings = {.name = "/privacy-and-data"}});
}

}  // namespace plannora
