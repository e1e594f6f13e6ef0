/*
 * Asks whether the child is present and sends the parent on to the matching invite screen, both in
 * sign-up and from the portal. The source given to the widget decides which registered cubits are
 * used and whether the step can be put off. Every option passes through choose(), which reports
 * the choice and then navigates. For an invite, openInvite() waits for the opened screen's answer
 * and closes this one if the child was linked.
 */
#include "lib/features/parent/signup/screens/parent_signup_connect_child_screen.h"

#include "lib/design/font_utils_ex.h"
#include "lib/design/parent_portal_colors.h"
#include "lib/features/parent/connections/connected_students_cubit.h"
#include "lib/features/parent/connections/invite_screen_args.h"
#include "lib/features/parent/connections/linked_account_tab_cubit.h"
#include "lib/features/parent/signup/parent_signup_child_link_dependencies.h"
#include "lib/features/parent/common/parent_signup_widgets.h"
#include "platform/core/service_locator.h"
#include "platform/ui/flex.h"
#include "platform/ui/go_router.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

namespace {

bool inSignup(InviteEntrySource source) { return source == InviteEntrySource::onboarding; }

// Tries the name that fits the source first and falls back to the unnamed registration, so a
// sign-up without its own scope can still report through the portal's cubit. Returns null when
// neither exists, and callers must check for that.
std::shared_ptr<LinkedAccountTabCubit> linkCubit(InviteEntrySource source) {
  const std::string name = inSignup(source) ? kChildLinkCubitName : "";
  if (sl().isRegistered<LinkedAccountTabCubit>(name)) return sl().get<LinkedAccountTabCubit>(name);
  if (sl().isRegistered<LinkedAccountTabCubit>()) return sl().get<LinkedAccountTabCubit>();
  return nullptr;
}

// Unlike linkCubit() there is no second try: in sign-up a missing named cubit gives null rather
// than the portal's. That null is passed on in the invite arguments.
std::shared_ptr<ConnectedStudentsCubit> studentsCubit(InviteEntrySource source) {
  const std::string name = inSignup(source) ? kChildLinkStudentsCubitName : "";
  return sl().isRegistered<ConnectedStudentsCubit>(name) ? sl().get<ConnectedStudentsCubit>(name) : nullptr;
}

}  // namespace

void ParentSignupConnectChildScreenState::initState() {
  // The cubit serves only for reporting here, so without one the screen still opens and works.
  if (auto cubit = linkCubit(widget().source)) cubit->onInviteEntryViewed(widget().source);
}

// The choice is reported before any navigation. "later" and "qr" are matched by text and any other
// value opens the email screen, so a new option needs its own branch here.
void ParentSignupConnectChildScreenState::choose(const std::string& choice) {
  if (auto cubit = linkCubit(widget().source)) cubit->onInviteEntryChoice(choice);
  if (choice == "later") {
    // No child has been linked on this path, so the extra is an empty name. The linked screen
    // opens the same route with the student's name in that place, so the type must stay
    // std::string.
    auto page = GoRouter::of(context()).push("/parent-signup-notifications-screen", std::string());
    return;
  }
  launch("connect child: invite", openInvite(choice == "qr" ? "/parent-signup-invite-qr-screen"
                                                            : "/parent-signup-invite-email-screen"));
}

// Launched by this state: cancelled before dispose(), so `this` is alive on resume.
Task<void> ParentSignupConnectChildScreenState::openInvite(std::string route) {
  // Copied once so that the arguments and the cubit lookup agree on the same source. The route
  // parameter is taken by value for a similar reason: a coroutine's copy survives the suspension
  // below.
  const InviteEntrySource source = widget().source;
  auto invite = GoRouter::of(context()).push<bool>(route, ParentInviteScreenArgs{.source = source,
                                                                                   .cubit = studentsCubit(source)});
  const std::optional<bool> linked = co_await std::move(invite);
  // The answer is empty when the invite screen closes without a result. Empty and false both leave
  // this screen open, so the parent can pick the other way to connect. Only true is passed on to
  // whoever opened it.
  if (linked && *linked) GoRouter::of(context()).pop(true);
}

Widget ParentSignupConnectChildScreenState::build(BuildContext& context) {
  const ParentPortalColors& colors = parentPortalColors(context);
  // One flag switches the heading, the label, the footer link and the skip action together, so the
  // two uses of the screen cannot drift apart.
  const bool signup = inSignup(widget().source);
  BuildContext* screen = &context;
  std::vector<Widget> body{
      ParentSignupHeading{.eyebrow = signup ? "Last step · takes about a minute" : "Invite a child · takes about a minute",
                          .title = "Is your child with you right now?",
                          .subtitle = "The quickest way to connect is for them to scan a code on your screen. Nothing is "
                                      "shared until they accept."},
      SizedBox{.height = 4},
      ParentSignupOptionCard{.icon = parent_icons::kQrCode,
                             .title = "Yes, they’re here",
                             .line = "They scan a code with their phone camera. Connected in seconds.",
                             .onTap = [this] { choose("qr"); }},
      ParentSignupOptionCard{.icon = parent_icons::kSend,
                             .title = "Not right now",
                             .line = "Send them a link by WhatsApp, text or email instead.",
                             .onTap = [this] { choose("email"); }},
      Text{.data = "No Plannora yet? The same code gets them the app first.",
           .style = poppinsRegular13(context).merge({.color = colors.inkSecondary}),
           .textAlign = TextAlign::center}};
  std::vector<Widget> footer;
  // From the portal there is no next step to move on to, so the footer stays empty and onSkip
  // below is an empty function.
  if (signup) footer.push_back(ParentSignupLink{.text = "I’ll do this later", .onTap = [this] { choose("later"); }});
  return ParentSignupStepScaffold{
      .step = 4,
      .onBack = [screen] { GoRouter::of(*screen).pop(); },
      .onSkip = signup ? std::function<void()>([this] { choose("later"); }) : std::function<void()>(),
      .label = signup ? "" : "CONNECTED STUDENTS",
      .body = Column{.crossAxisAlignment = CrossAxisAlignment::stretch, .spacing = 14, .children = std::move(body)},
      .footer = std::move(footer)};
}

}  // namespace plannora
