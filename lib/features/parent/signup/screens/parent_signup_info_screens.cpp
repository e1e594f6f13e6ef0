/*
 * Builds three stateless sign-up pages: the reasons to use the app, the confirmation that a child
 * is linked, and the closing summary. They hold no state of their own and work only from the
 * arguments given to them, passing results on through the router. The reasons page opens the
 * connect step, and the confirmation either answers its opener or moves on to notifications. The
 * summary leaves sign-up for the portal.
 */
#include "lib/features/parent/signup/screens/parent_signup_info_screens.h"

#include <fmt/format.h>

#include "lib/design/font_utils_ex.h"
#include "lib/design/parent_portal_colors.h"
#include "lib/features/parent/common/invite_tour.h"
#include "lib/features/parent/common/parent_signup_widgets.h"
#include "platform/ui/box_decoration.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/go_router.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

// An empty name is replaced by a general phrase, so the sentence reads well when the connect step
// was put off. "Maya" gives "See what Maya has on — in 10 seconds.", and an empty name gives "See
// what your child has on — in 10 seconds."
std::string allSetFirstLine(const std::string& studentName) {
  return "See what " + (studentName.empty() ? std::string("your child") : studentName) + " has on — in 10 seconds.";
}

// The content is fixed, so the only behaviour is in the two callbacks. They capture a pointer to
// the context, because the router is looked up when the button is tapped and not while the page is
// built.
Widget ParentSignupWhyFamiliesScreen::build(BuildContext& context) const {
  BuildContext* screen = &context;
  using namespace parent_icons;
  return ParentSignupStepScaffold{
      .step = 3,
      .onBack = [screen] { GoRouter::of(*screen).pop(); },
      .body = Column{
          .crossAxisAlignment = CrossAxisAlignment::stretch,
          .spacing = 12,
          .children = {ParentSignupHeading{.eyebrow = "WHY FAMILIES USE PLANNORA",
                                           .title = "Everything your child is juggling, in one calm view.",
                                           .subtitle = "Always up to date — synced straight from your child or teen’s own "
                                                       "Plannora app."},
                       SizedBox{.height = 4},
                       ParentSignupInfoRow{.icon = kCalendar, .title = "Their whole schedule",
                                           .line = "Classes, exams, assignments and activities on one timeline."},
                       ParentSignupInfoRow{.icon = kNotifications, .title = "A heads-up while there’s still time",
                                           .line = "A gentle nudge when a big deadline or exam is coming up."},
                       ParentSignupInfoRow{.icon = kVisibility, .title = "See where they need a hand",
                                           .line = "Know what to offer help with, without asking every night."},
                       ParentSignupInfoRow{.icon = kGroup, .title = "Every child in one place",
                                           .line = "More than one child in the app? Switch between them in a tap."}}},
      .footer = {ParentSignupButton{.text = "Continue", .onPressed = [screen] {
                                      // The onboarding source makes the connect step look for the
                                      // cubits of the sign-up scope and offer its "later" actions.
                                      // With another source it would behave as the portal's invite
                                      // entry.
                                      auto page = GoRouter::of(*screen).push("/parent-signup-connect-child-screen",
                                                                             InviteEntrySource::onboarding);
                                    }}}};
}

// Serves both sign-up and the portal, told apart by args.source. The source changes the label, the
// text of the main button and where that button leads, while the card and the messages stay the
// same. No onBack is passed, so the two footer buttons carry the ways on from here.
Widget ParentSignupLinkedScreen::build(BuildContext& context) const {
  const ParentPortalColors& colors = parentPortalColors(context);
  BuildContext* screen = &context;
  const bool signingUp = args.source == InviteEntrySource::onboarding;
  // A copy, so that the button callback below can hold the name by value and does not depend on
  // this widget still existing when it is tapped.
  const std::string name = args.studentName;
  // The radius of 32 is half of the 64 side, which turns the square into a circle. A change of
  // size needs the radius changed with it.
  Widget avatar = Container{
      .decoration = BoxDecoration{.color = colors.studentBlueBackground, .borderRadius = BorderRadius::circular(32)},
      .width = 64,
      .height = 64,
      .child = Center{.child = Text{.data = nameInitials(name),
                                    .style = poppinsBold22(context).merge({.color = colors.studentBlueInk})}}};
  // The corner radius of 20 is given again as the coach mark's radius further down, so that the
  // highlight follows the card's outline. Change the two together.
  Widget card = Container{
      .padding = EdgeInsets::all(20),
      .decoration = BoxDecoration{.color = colors.surface,
                                  .border = Border::all(colors.cardBorder, 1),
                                  .borderRadius = BorderRadius::circular(20)},
      .child = Column{.spacing = 12,
                      .children = {Container{.padding = EdgeInsets::symmetric(10, 4),
                                             .decoration = BoxDecoration{.color = colors.successSoft,
                                                                         .borderRadius = BorderRadius::circular(10)},
                                             .child = Text{.data = "LINKED",
                                                           .style = poppinsSemiBold12(context).merge(
                                                               {.color = colors.success, .letterSpacing = 1.0})}},
                                   avatar,
                                   Text{.data = name, .style = poppinsSemiBold16(context).merge({.color = colors.ink})}}}};
  // The card is wrapped in the tour host so that the hint about ending the connection is attached
  // to it. This hint is marked as the last of its tour, and its key must stay distinct from those
  // of other hints.
  std::vector<Widget> body{ParentSignupHeading{.title = "You’re linked.",
                                               .subtitle = fmt::format("{} accepted. Their classes, exams and tasks are "
                                                                       "syncing now.",
                                                                       name)},
                           InviteTourHost{.coach = {.key = "inviteTourLinked",
                                                    .title = "Only you can end this",
                                                    .text = fmt::format("You can see {}’s planner. Only you can end the "
                                                                        "connection, from Profile → Connected students.",
                                                                        name),
                                                    .last = true,
                                                    .radius = 20},
                                          .child = card}};
  // The two buttons answer differently: "Add another child" pops with false, and "Done" pops with
  // true. The connect step's openInvite() reads these values the same way, staying open on false
  // and closing on true.
  return ParentSignupStepScaffold{
      .step = 6,
      .label = signingUp ? "" : "CONNECTED STUDENTS",
      .body = Column{.crossAxisAlignment = CrossAxisAlignment::stretch, .spacing = 20, .children = std::move(body)},
      .footer = {ParentSignupButton{.text = "Add another child", .onPressed = [screen] { GoRouter::of(*screen).pop(false); },
                                    .outlined = true},
                 ParentSignupButton{.text = signingUp ? "Continue" : "Done", .onPressed = [screen, signingUp, name] {
                                      // During sign-up the flow moves forward instead of returning
                                      // an answer, since more steps follow. From the portal there
                                      // is nothing left to do, so the result goes back to the
                                      // opener.
                                      if (signingUp) {
                                        // Replaces this page instead of stacking on it, so going
                                        // back from notifications does not show the confirmation
                                        // again. The name travels as the extra, in the same place
                                        // where the connect step sends an empty string for
                                        // "later".
                                        auto page = GoRouter::of(*screen).pushReplacement(
                                            "/parent-signup-notifications-screen", name);
                                      } else {
                                        GoRouter::of(*screen).pop(true);
                                      }
                                    }}}};
}

// The student's name is used only in the first row, and it may be empty because allSetFirstLine()
// supplies the general wording. Neither onBack nor onSkip is passed, which leaves the footer
// button as the way forward.
Widget ParentSignupAllSetScreen::build(BuildContext& context) const {
  BuildContext* screen = &context;
  return ParentSignupStepScaffold{
      .step = 8,
      .body = Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                     .spacing = 12,
                     .children = {ParentSignupHeading{.title = "You’re all set", .subtitle = "Here’s what to expect."},
                                  SizedBox{.height = 4},
                                  ParentSignupInfoRow{.number = "01", .title = "Open the app each morning",
                                                      .line = allSetFirstLine(studentName)},
                                  ParentSignupInfoRow{.number = "02", .title = "Get nudged on what matters",
                                                      .line = "Exams, missed work, big events. Nothing else."},
                                  ParentSignupInfoRow{.number = "03", .title = "Tag what you want to follow up on",
                                                      .line = "“Check in tonight” stays private to you."}}},
      .footer = {ParentSignupButton{.text = "Take me home",
                                    .onPressed = [screen] { GoRouter::of(*screen).go("/parent-portal-today-screen"); }}}};
}

}  // namespace plannora
