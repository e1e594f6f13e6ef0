/*
 * Builds the functions that the route table calls to open the parent's connection and alert
 * screens. When a route opens, its builder turns the untyped extra into the screen's typed
 * argument, falling back to a default, and returns the screen inside GoRouteWrapper. The builders
 * hold no state of their own, so whatever a screen needs from its opener has to travel in the
 * extra.
 */
#include "lib/app/parent/parent_connection_pages.h"

#include "lib/features/parent/alerts/alerts_reminders_dependencies.h"
#include "lib/features/parent/alerts/screens/alerts_reminders_page.h"
#include "lib/features/parent/connections/screens/connected_students_screen.h"
#include "lib/features/parent/connections/screens/invite_declined_screen.h"
#include "lib/features/parent/connections/screens/linked_account_tab.h"
#include "lib/features/parent/connections/screens/parent_signup_invite_email_screen.h"
#include "lib/features/parent/connections/screens/parent_signup_invite_qr_screen.h"
#include "lib/features/parent/connections/screens/student_settings_screen.h"
#include "lib/features/parent/connections/screens/verify_child_otp_screen.h"
#include "lib/features/parent/portal/parent_shell_initials.h"
#include "lib/shell/go_route_wrapper.h"
#include "lib/shell/route_page.h"

namespace plannora {

namespace {

using ui::GoRouterState;
using ui::Widget;

// An invite screen's arguments: the record, or only where it was opened from.
ParentInviteScreenArgs inviteArgs(const GoRouterState& state) {
  // The pointer form of any_cast gives null instead of throwing when the extra is empty or of
  // another type, so the checks can run in turn. The type must match exactly.
  if (const auto* args = std::any_cast<ParentInviteScreenArgs>(&state.extra)) return *args;
  // A caller that has no invite record may pass the bare source; the other arguments then keep
  // their defaults.
  if (const auto* source = std::any_cast<InviteEntrySource>(&state.extra)) return {.source = *source};
  return {};
}

}  // namespace

// The QR and e-mail builders read their extra through the same helper, so one argument record can
// open either screen.
ui::GoRouterWidgetBuilder inviteQrScreenPage() {
  return [](ui::BuildContext&, const GoRouterState& state) -> Widget {
    return GoRouteWrapper{.routeName = "ParentSignupInviteQrScreen", .child = ParentSignupInviteQrScreen{.args = inviteArgs(state)}};
  };
}

ui::GoRouterWidgetBuilder inviteEmailScreenPage() {
  return [](ui::BuildContext&, const GoRouterState& state) -> Widget {
    return GoRouteWrapper{.routeName = "ParentSignupInviteEmailScreen", .child = ParentSignupInviteEmailScreen{.args = inviteArgs(state)}};
  };
}

ui::GoRouterWidgetBuilder connectedStudentsScreenPage() {
  return [](ui::BuildContext&, const GoRouterState&) -> Widget {
    // The screen receives the initials watcher as a function, which keeps it independent of where
    // the shell holds them.
    return GoRouteWrapper{.routeName = "ConnectedStudentsScreen",
                          .child = ConnectedStudentsScreen{.watchParentInitials = watchShellParentInitials}};
  };
}

ui::GoRouterWidgetBuilder studentSettingsScreenPage() {
  return [](ui::BuildContext&, const GoRouterState& state) -> Widget {
    // The extra must hold a Children record; without one the screen opens on Children::empty, so
    // it has to cope with a student that has no data.
    return GoRouteWrapper{.routeName = "StudentSettingsScreen",
                          .child = StudentSettingsScreen{.student = extraOr(state.extra, Children::empty)}};
  };
}

ui::GoRouterWidgetBuilder inviteDeclinedScreenPage() {
  return [](ui::BuildContext&, const GoRouterState& state) -> Widget {
    return GoRouteWrapper{.routeName = "InviteDeclinedScreen",
                          .child = InviteDeclinedScreen{.studentName = extraOr(state.extra, std::string())}};
  };
}

ui::GoRouterWidgetBuilder alertsRemindersScreenPage() {
  return [](ui::BuildContext&, const GoRouterState& state) -> Widget {
    // A new scope object is made on each run of the builder. It is tagged with the page's key,
    // while the sign-up's notifications page uses the same scope type without a tag.
    return GoRouteWrapper{.routeName = "AlertsRemindersPage",
                          .dependencies = std::make_shared<AlertsRemindersDependencies>(),
                          .tag = state.pageKey,
                          .child = AlertsRemindersPage{}};
  };
}

ui::GoRouterWidgetBuilder linkedAccountTabPage() {
  return [](ui::BuildContext&, const GoRouterState&) -> Widget {
    return GoRouteWrapper{.routeName = "LinkedAccountTab", .child = LinkedAccountTab{}};
  };
}

ui::GoRouterWidgetBuilder verifyChildOtpScreenPage() {
  return [](ui::BuildContext&, const GoRouterState& state) -> Widget {
    // With no arguments in the extra the screen gets a default-constructed
    // VerifyChildOtpRouteArgs.
    return GoRouteWrapper{.routeName = "VerifyChildOTPScreen",
                          .child = VerifyChildOTPScreen{.args = extraOr(state.extra, VerifyChildOtpRouteArgs{})}};
  };
}

}  // namespace plannora
