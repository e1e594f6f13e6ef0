/*
 * Lays out the parent landing page and wires its two ways onward. The sign-in link and the start
 * button are built first as separate widgets, then placed in a column that is laid over the
 * background rings. Both look up the router when tapped and push, so the landing page stays
 * underneath and back returns to it. Only the sign-in link changes shared state, by setting the
 * user type on the app cubit.
 */
#include "lib/app/parent/parent_portal_landing_screen.h"

#include "lib/design/font_utils_ex.h"
#include "lib/design/parent_portal_colors.h"
#include "lib/shell/app_cubit.h"
#include "platform/core/service_locator.h"
#include "platform/ui/box_decoration.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/go_router.h"
#include "platform/ui/icon.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/semantics.h"
#include "platform/ui/stack.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

namespace {

// One soft ring of the background.
Widget arc(double size, double left, double top, Color color) {
  // Equal width and height with a circular border give a ring; left and top place the corner of
  // its bounding box, not its centre. Negative offsets push part of it off the screen: size 420 at
  // left -160, top -120 spans x from -160 to 260 and y from -120 to 300.
  return Positioned{.left = left,
                    .top = top,
                    .child = Container{.decoration = BoxDecoration{.border = Border::all(color, 1.5), .shape = BoxShape::circle},
                                       .width = size,
                                       .height = size}};
}

}  // namespace

Widget ParentPortalLandingScreen::build(BuildContext& context) const {
  const ParentPortalColors& colors = parentPortalColors(context);
  // The tap handlers run after build has returned, so they hold the context by pointer; it has to
  // be alive when a tap arrives.
  BuildContext* screen = &context;
  // The rings take the text colour at 8% opacity, so they follow the theme and stay faint behind
  // the content.
  const Color ring = colors.onAccent.withOpacity(0.08);
  // excludeSemantics drops the inner text from the accessibility tree; otherwise "Sign in" could
  // be announced twice, once from the label and once from the text. Opaque hit testing makes the
  // whole box tappable, not just the painted glyphs.
  Widget signIn = Semantics{
      .label = "Sign in",
      .role = SemanticsRole::link,
      .excludeSemantics = true,
      .child = GestureDetector{.behavior = HitTestBehavior::opaque,
                               .onTap = [screen] {
                                 // Runs before the push so that the sign-in screen already finds
                                 // the parent type when it is built. Where no AppCubit is
                                 // registered the tap still navigates.
                                 if (sl().isRegistered<AppCubit>()) sl().get<AppCubit>()->onSetUserType(UserTypes::parent);
                                 // The push result is kept in a local and not awaited; the handler
                                 // ends without waiting for the sign-in page to close.
                                 auto page = GoRouter::of(*screen).push("/onboarding-sign-in-screen");
                               },
                               .child = Text{.data = "Sign in",
                                             .style = poppinsSemiBold14(context).merge(
                                                 {.color = colors.onAccent, .decoration = TextDecoration::underline})}}};
  // Leaves the user type alone, unlike the sign-in link. The label repeats the visible text
  // because the child's own semantics are excluded, so change both together.
  Widget getStarted = Semantics{
      .label = "Get started",
      .role = SemanticsRole::button,
      .excludeSemantics = true,
      .child = GestureDetector{
          .behavior = HitTestBehavior::opaque,
          .onTap = [screen] { auto page = GoRouter::of(*screen).push("/parent-signup-account-screen"); },
          .child = Container{.decoration = BoxDecoration{.color = colors.onAccent, .borderRadius = BorderRadius::circular(14)},
                             .height = 54,
                             .child = Center{.child = Text{.data = "Get started",
                                                           .style = poppinsSemiBold16(context).merge({.color = colors.ink})}}}}};
  // The Expanded box takes the free height, which holds the logo row at the top and pushes the
  // title, text and buttons to the bottom. Column spacing applies around the 8-high box as well,
  // so the gap between the subtitle and the button is 16 + 8 + 16 = 40.
  Widget content = Padding{
      .padding = EdgeInsets{24, 16, 24, 24},
      .child = Column{
          .crossAxisAlignment = CrossAxisAlignment::stretch,
          .spacing = 16,
          .children = {
              Row{.spacing = 10,
                  .children = {Image{.source = ImageSource::asset("assets/icons/v3/pnr_parent_logo_white.svg"),
                                     .width = 32,
                                     .height = 32,
                                     .semanticLabel = "Plannora for parents"},
                               Text{.data = "Plannora", .style = poppinsBold18(context).merge({.color = colors.onAccent})},
                               Container{.padding = EdgeInsets::symmetric(8, 3),
                                         .decoration = BoxDecoration{.color = colors.onAccent.withOpacity(0.14),
                                                                     .borderRadius = BorderRadius::circular(8)},
                                         .child = Text{.data = "FOR PARENTS",
                                                       .style = poppinsSemiBold11(context).merge(
                                                           {.color = colors.onAccent, .letterSpacing = 1.0})}}}},
              Expanded{.child = SizedBox{}},
              Semantics{.role = SemanticsRole::header,
                        .child = Text{.data = "Your child’s school week, finally in view.",
                                      .style = poppinsBold32(context).merge({.color = colors.onAccent, .height = 1.15})}},
              Text{.data = "Classes, exams, tasks and activities — synced from your child’s own Plannora app, with a "
                           "gentle heads-up when something big is coming.",
                   .style = poppinsRegular15(context).merge({.color = colors.onAccent.withOpacity(0.8), .height = 1.45})},
              SizedBox{.height = 8},
              getStarted,
              Row{.mainAxisAlignment = MainAxisAlignment::center,
                  .spacing = 6,
                  .children = {Text{.data = "Already have an account?",
                                    .style = poppinsRegular14(context).merge({.color = colors.onAccent.withOpacity(0.8)})},
                               signIn}}}}};
  // Stack paints its children in order, so the rings must come before the content. SafeArea wraps
  // the content alone: the dark colour and the rings reach the screen edges while text and buttons
  // keep clear of notches and system bars.
  return Container{.color = colors.ink,
                   .child = Stack{.fit = StackFit::expand,
                                  .children = {arc(420, -160, -120, ring), arc(300, 180, 90, ring), arc(220, -60, 420, ring),
                                               SafeArea{.child = content}}}};
}

}  // namespace plannora
