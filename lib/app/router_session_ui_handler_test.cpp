// The screens' side of a forced logout and of the guest account prompt, over a real router:
// the dialog waits for "OK", sign-out runs its steps in order and lands on the sign-in route,
// the prompt answers what the user chose.
#include "lib/app/router_session_ui_handler.h"

#include <gtest/gtest.h>

#include "platform/ui/testing/widget_tester.h"
#include "platform/ui/text.h"

namespace plannora {
namespace router_session_ui_handler_test {
namespace {

// Builds a page that shows nothing but its label, so a test can tell which route is on screen by
// searching for that text. The label is captured by value because the builder outlives this call.
ui::GoRouterWidgetBuilder page(std::string label) {
  return [label](ui::BuildContext&, const ui::GoRouterState&) -> ui::Widget { return ui::Text{.data = label}; };
}

// The fixture for one scenario: a tester, a router with three routes, and the handler under test,
// whose sign-out steps write their names into `steps` instead of touching real services. Those
// closures capture `this`, so a RoutedApp must stay where it was constructed.
struct RoutedApp {
  ui::WidgetTester tester;
  std::shared_ptr<ui::GoRouter> router = std::make_shared<ui::GoRouter>(ui::GoRouter::Config{
      .routes = {ui::GoRoute{.path = "/home-screen", .builder = page("home")},
                 ui::GoRoute{.path = "/onboarding-sign-in-screen", .builder = page("sign in")},
                 ui::GoRoute{.path = "/register-screen", .builder = page("register")}},
      .initialLocation = "/home-screen"});
  std::vector<std::string> steps;
  std::shared_ptr<RouterSessionUiHandler> handler;

  // noScreen: the router is built but no view shows it, as before the shell's first frame.
  explicit RoutedApp(bool launcherIconFails = false, bool noScreen = false) {
    handler = std::make_shared<RouterSessionUiHandler>(
        router, RouterSessionUiHandler::SignOutSteps{
                    .clearHomeWidgets = [this]() -> Task<void> {
                      steps.push_back("clear widgets");
                      co_return;
                    },
                    .resetTheme = [this] { steps.push_back("reset theme"); },
                    .setLauncherIcon = [this, launcherIconFails](std::string name) -> Task<void> {
                      // Recorded before the throw, so a failing icon step still appears in
                      // `steps`.
                      steps.push_back("icon " + name);
                      if (launcherIconFails) throw std::runtime_error("no alternate icons");
                      co_return;
                    }});
    if (noScreen) {
      // With unrelated content pumped, the router exists but its navigator has no mounted context,
      // which is the case where hasCurrentScreen() answers false.
      tester.pumpWidget(ui::Text{.data = "starting"});
    } else {
      tester.pumpWidget(ui::GoRouterView{.router = router});
    }
  }
};

TEST(RouterSessionUiHandler, TheSessionDialogWaitsForOk) {
  RoutedApp app;
  ASSERT_TRUE(app.handler->hasCurrentScreen());
  bool closed = false;
  // The completion callback gets a null exception_ptr on success, so `closed` turns true only when
  // the task ends without an error.
  spawn(app.tester.executor(), app.handler->showSessionExpiredDialog(), [&](std::exception_ptr e) { closed = !e; });
  app.tester.pump();
  EXPECT_TRUE(app.tester.any(ui::find::text("Session Expired")));
  // This point near the corner lies outside the dialog. The dialog must ignore the tap, so the
  // task is still waiting when `closed` is checked next.
  app.tester.tapAt({5, 5});
  app.tester.pump();
  EXPECT_FALSE(closed);
  app.tester.tap(ui::find::text("OK"));
  app.tester.pump();
  EXPECT_TRUE(closed);
  EXPECT_FALSE(app.tester.any(ui::find::text("Session Expired")));
  EXPECT_TRUE(app.tester.any(ui::find::text("home")));
}

TEST(RouterSessionUiHandler, SignOutRunsItsStepsAndGoesToSignIn) {
  // Both runs expect the same steps and the same final route, because goToSignIn catches the icon
  // step's exception and carries on. For that reason `done` must be true in the failing run too.
  for (bool iconFails : {false, true}) {
    SCOPED_TRACE(iconFails ? "the launcher icon fails: still goes to sign-in" : "all steps succeed");
    RoutedApp app(iconFails);
    bool done = false;
    spawn(app.tester.executor(), app.handler->goToSignIn(), [&](std::exception_ptr e) { done = !e; });
    app.tester.pump();
    EXPECT_TRUE(done);
    // Comparing the whole vector checks the order as well as the presence of each step, and that
    // none ran twice.
    EXPECT_EQ(app.steps, (std::vector<std::string>{"clear widgets", "reset theme", "icon classic"}));
    EXPECT_EQ(app.router->location(), "/onboarding-sign-in-screen");
    EXPECT_TRUE(app.tester.any(ui::find::text("sign in")));
  }
}

TEST(RouterSessionUiHandler, WithoutAScreenSignOutStillBlanksTheWidgetsAndResetsTheTheme) {
  RoutedApp app(/*launcherIconFails=*/false, /*noScreen=*/true);
  ASSERT_FALSE(app.handler->hasCurrentScreen());
  bool done = false;
  spawn(app.tester.executor(), app.handler->goToSignIn(), [&](std::exception_ptr e) { done = !e; });
  app.tester.pump();
  EXPECT_TRUE(done);
  // There is no "icon classic" entry here: goToSignIn returns at its first screen check, which
  // comes after the theme reset and before the icon step. The router therefore keeps its initial
  // location.
  EXPECT_EQ(app.steps, (std::vector<std::string>{"clear widgets", "reset theme"}));
  EXPECT_EQ(app.router->location(), "/home-screen");
}

TEST(RouterSessionUiHandler, TheAccountPromptAnswersTheUsersChoice) {
  struct Case {
    const char* note;
    const char* button;  // none: a tap outside
    AccountPromptAnswer answer;
  };
  const Case cases[] = {
      {"Create Account", "Create Account", AccountPromptAnswer::createAccount},
      {"Not Now", "Not Now", AccountPromptAnswer::notNow},
      {"a tap outside", nullptr, AccountPromptAnswer::dismissed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    // A fresh app for each case keeps a dialog or route left by one case from affecting the next.
    RoutedApp app;
    // Starts empty, so a prompt that never completes fails the comparison below instead of
    // matching a default value.
    std::optional<AccountPromptAnswer> answer;
    spawn(app.tester.executor(), app.handler->showAccountRequiredPrompt(),
          [&](std::exception_ptr, AccountPromptAnswer a) { answer = a; });
    app.tester.pump();
    EXPECT_TRUE(app.tester.any(ui::find::text("Create an Account")));
    if (c.button) {
      app.tester.tap(ui::find::text(c.button));
    } else {
      app.tester.tapAt({5, 5});
    }
    app.tester.pump();
    EXPECT_EQ(answer, c.answer);
    EXPECT_FALSE(app.tester.any(ui::find::text("Create an Account")));
  }
}

TEST(RouterSessionUiHandler, GoToRegisterOpensTheSignUpRoute) {
  RoutedApp app;
  // A plain call without spawn, since goToRegister is not a task; the router changes location
  // directly.
  app.handler->goToRegister();
  app.tester.pump();
  EXPECT_EQ(app.router->location(), "/register-screen");
}

}  // namespace
}  // namespace router_session_ui_handler_test
}  // namespace plannora
