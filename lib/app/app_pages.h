#pragma once
// AppPages: the app's one router. Every screen is reached by a path; top-level paths are also
// the routes' names, so navigation by name and by path use the same string. Two tab shells
// hold the student's four tabs and the parent's four tabs.
//
// The redirect runs on every navigation: a location that carries a host (the app was opened by
// a web link) is handed to the web-link observer, parsed into the deep-link notifier and sent to
// "/splash-screen-view", which decides where the user goes. Other locations pass unchanged.
//
//   auto router = AppPages::routes();             // made once, starts at the splash screen
//   router->go("/activities-screen/tasks-screen");
//
// Lifetime: routes() is built on first use and lives for the process; create() makes a fresh
// router over the same table (tests, previews). Threading: UI loop only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/go_router.h"

namespace plannora {

inline constexpr const char* kSplashRoute = "/splash-screen-view";

class AppPages {
 public:
  // The app's router, made on first use with the splash screen as its first page.
  static std::shared_ptr<ui::GoRouter> routes();
  // A new router over the route table, starting at `initialLocation`.
  static std::shared_ptr<ui::GoRouter> create(std::string initialLocation = kSplashRoute);
  // The route table in table order (both shells included).
  static std::vector<ui::RouteBase> table();
  // Called with the location of every web link the redirect catches, before it is parsed (the
  // acquisition tracker listens here). Set it before the first navigation.
  static void setWebLinkObserver(std::function<void(const std::string& location)> observer);

  // Extra start and end hooks of the student shell, run as the tab host's page is created
  // (after the signed-in scopes of page_dependencies_after_login.h are registered) and
  // disposed (before they are disposed). Set them before the first navigation; absent hooks
  // are skipped.
  struct StudentShellHooks {
    std::function<void()> onStart;
    std::function<void(ui::BuildContext&)> onEnd;
  };
  static void setStudentShellHooks(StudentShellHooks hooks);
  static const StudentShellHooks& studentShellHooks();
};

// The scan screen's onboarding flag, as its page reads it: a bool extra when given, else the
// query "onboarding" is "true".
bool scanScheduleOnboardingFlag(const ui::GoRouterState& state);

}  // namespace plannora
