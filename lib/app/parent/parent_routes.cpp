/*
 * Supplies the page builders for the parent's sign-up, sign-in, onboarding and profile pages. A
 * builder is created once for the route table and run when its route is shown; it then reads the
 * extra, creates the scope object the page needs, if it needs one, and hands both to
 * GoRouteWrapper. Pages that need the same services get separate scope objects, so nothing is
 * shared through this code. The connect-child page is the one whose scope depends on how it was
 * opened.
 */
#include "lib/app/parent/parent_routes.h"

#include "lib/features/auth/auth_dependencies.h"
#include "lib/features/auth/parent_sign_in_dependencies.h"
#include "lib/features/parent/alerts/alerts_reminders_dependencies.h"
#include "lib/features/parent/profile/parent_onboarding_cubit.h"
#include "lib/features/parent/profile/screens/parent_how_pnr_works.h"
#include "lib/features/parent/profile/screens/parent_onboarding_screens.h"
#include "lib/features/parent/profile/screens/parent_portal_signin.h"
#include "lib/features/parent/profile/screens/parent_profile_tab.h"
#include "lib/features/parent/signup/parent_signup_child_link_dependencies.h"
#include "lib/features/parent/signup/screens/parent_signup_account_screen.h"
#include "lib/features/parent/signup/screens/parent_signup_connect_child_screen.h"
#include "lib/features/parent/signup/screens/parent_signup_info_screens.h"
#include "lib/features/parent/signup/screens/parent_signup_notifications_screen.h"
#include "lib/features/parent/signup/screens/parent_signup_verify_email_screen.h"
#include "lib/shell/go_route_wrapper.h"
#include "lib/shell/route_page.h"

namespace plannora {

namespace {

using ui::BuildContext;
using ui::GoRouterState;
using ui::Widget;

// The parent sign-in stack registered for this route (its path is the tag of the names).
ui::GoRouterWidgetBuilder signInPage(const char* path, std::function<Widget()> screen) {
  // Both captures outlive this call. The path is a bare pointer, so it must come from a constant
  // that lives as long as the route; the screen is a factory, so each build gets a fresh widget.
  // The path also serves as the wrapper name and the scope's tag, which keeps the routes using
  // this helper apart.
  return [path, screen](BuildContext&, const GoRouterState&) -> Widget {
    return GoRouteWrapper{.routeName = path,
                          .dependencies = std::make_shared<ParentSignInDependencies>(),
                          .tag = std::string(path),
                          .child = screen()};
  };
}

}  // namespace

ui::GoRouterWidgetBuilder parentPortalSigninPage() {
  return signInPage(kParentPortalSigninRoute, [] { return Widget(ParentPortalSignin{}); });
}

// Uses the same scope type as the sign-in page, under its own path as tag, because creating an
// account runs on the sign-in stack too.
ui::GoRouterWidgetBuilder parentSignupAccountScreenPage() {
  return signInPage(kParentSignupAccountRoute, [] { return Widget(ParentSignupAccountScreen{}); });
}

ui::GoRouterWidgetBuilder parentSignupVerifyEmailScreenPage() {
  // The e-mail has to be passed as a std::string extra by the step before; otherwise the screen
  // opens with an empty one and must handle that.
  return [](BuildContext&, const GoRouterState& state) -> Widget {
    return GoRouteWrapper{.routeName = "/parent-signup-verify-email-screen",
                          .dependencies = std::make_shared<VerifyEmailScreenDependencies>(),
                          .child = ParentSignupVerifyEmailScreen{.email = extraOr(state.extra, std::string())}};
  };
}

ui::GoRouterWidgetBuilder parentSignupWhyFamiliesScreenPage() {
  return [](BuildContext&, const GoRouterState&) -> Widget {
    return GoRouteWrapper{.routeName = "/parent-signup-why-families-screen", .child = ParentSignupWhyFamiliesScreen{}};
  };
}

ui::GoRouterWidgetBuilder parentSignupConnectChildScreenPage(InviteEntrySource fallback) {
  return [fallback](BuildContext&, const GoRouterState& state) -> Widget {
    // The extra wins over the fallback. The profile tab's route passes profileAdd as fallback:
    // opened without an extra it gives profileAdd and no scope, while an onboarding extra on that
    // same route gives onboarding and the sign-up scope.
    const InviteEntrySource source = extraOr(state.extra, fallback);
    // The sign-up flow links through a scope of its own; from the portal the portal's cubits serve.
    std::shared_ptr<IDependencies> scope;
    // For other sources the scope stays null, so the screen relies on cubits registered further
    // out. Opening it with such a source outside the portal would leave it without them.
    if (source == InviteEntrySource::onboarding) scope = std::make_shared<ParentSignupChildLinkDependencies>();
    return GoRouteWrapper{.routeName = "ParentSignupConnectChildScreen",
                          .dependencies = scope,
                          .child = ParentSignupConnectChildScreen{.source = source}};
  };
}

ui::GoRouterWidgetBuilder parentSignupNotificationsScreenPage() {
  // Sign-up shows reminder settings before the portal exists, so the page brings the reminder
  // scope itself. The student's name falls back to an empty string.
  return [](BuildContext&, const GoRouterState& state) -> Widget {
    return GoRouteWrapper{.routeName = "/parent-signup-notifications-screen",
                          .dependencies = std::make_shared<AlertsRemindersDependencies>(),
                          .child = ParentSignupNotificationsScreen{.studentName = extraOr(state.extra, std::string())}};
  };
}

ui::GoRouterWidgetBuilder parentSignupLinkedScreenPage() {
  // The linked page takes a whole argument record, not just a name, and without one gets a
  // default-constructed record.
  return [](BuildContext&, const GoRouterState& state) -> Widget {
    return GoRouteWrapper{.routeName = "/parent-signup-linked-screen",
                          .child = ParentSignupLinkedScreen{.args = extraOr(state.extra, ParentSignupLinkedArgs{})}};
  };
}

ui::GoRouterWidgetBuilder parentSignupAllSetScreenPage() {
  return [](BuildContext&, const GoRouterState& state) -> Widget {
    return GoRouteWrapper{.routeName = "/parent-signup-all-set-screen",
                          .child = ParentSignupAllSetScreen{.studentName = extraOr(state.extra, std::string())}};
  };
}

// The onboarding page brings its own scope, whereas the loading page that follows in this code is
// wrapped without one.
ui::GoRouterWidgetBuilder parentOnboardingScreenPage() {
  return [](BuildContext&, const GoRouterState&) -> Widget {
    return GoRouteWrapper{.routeName = "/parent-portal-onboarding-screen",
                          .dependencies = std::make_shared<ParentOnboardingDependencies>(),
                          .child = ParentOnboardingScreen{}};
  };
}

ui::GoRouterWidgetBuilder parentOnboardingLoadingScreenPage() {
  return [](BuildContext&, const GoRouterState&) -> Widget {
    return GoRouteWrapper{.routeName = "/parent-portal-onboarding-loading-screen", .child = ParentOnboardingLoadingScreen{}};
  };
}

ui::GoRouterWidgetBuilder parentHowPnrWorksPage() {
  return [](BuildContext&, const GoRouterState&) -> Widget {
    return GoRouteWrapper{.routeName = "/parent-onboarding-how-pnr-works", .child = ParentHowPnrWorks{}};
  };
}

// Needs no scope here because the route sits inside the portal shell, whose wrapper registers the
// portal's dependencies around all its tabs.
ui::GoRouterWidgetBuilder parentProfileTabPage() {
  return [](BuildContext&, const GoRouterState&) -> Widget {
    return GoRouteWrapper{.routeName = "ParentProfileTab", .child = ParentProfileTab{}};
  };
}

}  // namespace plannora
