/*
 * Draws the sign-up step that says when messages come, and lets the parent turn notifications on
 * or go on without them. The state holds its own alerts cubit from initState() to dispose(). Both
 * buttons end in next(): "Not Now" calls it directly, the other goes through the coroutine
 * turnOn() first. While turnOn() runs, asking_ shows that button busy and blocks a second start.
 * The student's name this screen received goes on unchanged to the all-set step.
 */
#include "lib/features/parent/signup/screens/parent_signup_notifications_screen.h"

#include "lib/design/font_utils_ex.h"
#include "lib/design/parent_portal_colors.h"
#include "lib/features/parent/alerts/alerts_reminders_cubit.h"
#include "lib/features/parent/alerts/alerts_reminders_dependencies.h"
#include "lib/features/parent/common/parent_signup_widgets.h"
#include "platform/core/service_locator.h"
#include "platform/device/permission_requester.h"
#include "platform/ui/flex.h"
#include "platform/ui/go_router.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

namespace {
// Counted from zero, so 4 is the fifth card. It must follow the order of the alerts' cards: with a
// card put in ahead of it, turnOn() would switch on a different setting.
constexpr int kWeeklyDigest = 4;  // the alerts' fifth card
}

std::string notificationsSubtitle(const std::string& studentName) {
  const std::string line = "Expect one message a week, for the whole family.";
  return studentName.empty() ? line : studentName + "’s connected. " + line;
}

void ParentSignupNotificationsScreenState::initState() {
  alerts_ = makeAlertsRemindersCubit();
  alerts_->onInit();
}

void ParentSignupNotificationsScreenState::dispose() {
  if (alerts_) alerts_->close();  // a pending save is still sent
}

void ParentSignupNotificationsScreenState::next() {
  auto page = GoRouter::of(context()).push("/parent-signup-all-set-screen", widget().studentName);
}

// Launched by this state: cancelled before dispose(), so `this` is alive on resume. The answer
// to the permission request is not looked at: the digest waits in the app when pushes are off.
Task<void> ParentSignupNotificationsScreenState::turnOn() {
  // Set before the coroutine first waits, so that a tap arriving while the system's question is
  // open finds asking_ true and starts no second run.
  setState([&] { asking_ = true; });
  // Without a registered requester nothing is asked, and the step goes straight on to the digest.
  if (sl().isRegistered<PermissionRequester>()) {
    auto asking = sl().get<PermissionRequester>()->request(AppPermission::notification);
    co_await std::move(asking);
  }
  // The order matters: the setting is changed first, then saveNow() sends it before next() moves
  // on.
  alerts_->toggleSetting(kWeeklyDigest, true);
  alerts_->saveNow();
  // Cleared before next(), which pushes: this screen stays underneath, and a parent who comes back
  // finds the button ready again.
  setState([&] { asking_ = false; });
  if (mounted()) next();
}

Widget ParentSignupNotificationsScreenState::build(BuildContext& context) {
  using namespace parent_icons;
  BuildContext* screen = &context;
  const ParentPortalColors& colors = parentPortalColors(context);
  return ParentSignupStepScaffold{
      .step = 7,
      .onBack = [screen] { GoRouter::of(*screen).pop(); },
      .body = Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                     .spacing = 12,
                     .children = {ParentSignupHeading{.title = "Here’s when we’ll notify you",
                                                      .subtitle = notificationsSubtitle(widget().studentName)},
                                  SizedBox{.height = 4},
                                  ParentSignupInfoRow{.icon = kCalendar, .title = "Sundays, 6:00 PM",
                                                      .line = "The week ahead. Every child, one message."},
                                  ParentSignupInfoRow{.icon = kInbox, .title = "Everything else",
                                                      .line = "Waits for you in the app."},
                                  Text{.data = "Change this any time in Profile → Alerts & reminders.",
                                       .style = poppinsRegular13(context).merge({.color = colors.inkSecondary})}}},
      .footer = {ParentSignupButton{.text = "Turn on notifications",
                                    .onPressed = [this] {
                                      if (!asking_) launch("notifications step: turn on", turnOn());
                                    },
                                    .busy = asking_},
                 ParentSignupLink{.text = "Not Now", .onTap = [this] { next(); }}}};
}

}  // namespace plannora
