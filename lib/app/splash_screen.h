#pragma once
// The splash screen ("/splash-screen-view"): the first page of every launch and of every web link
// that opens the app. While its 1.5-second intro plays, SplashScreenCubit decides where the user
// goes; the page then goes there:
//
//   student   "/home-screen"                 parent   "/parent-portal-today-screen"
//   sign-in   "/onboarding-sign-in-screen"   onboarding "/onboarding-screen-view", or sign-in while
//                                                       remote configuration blocks the parent portal
//
// A decision made while the intro still plays waits for its end and 300 ms more; one made after
// it runs 100 ms later. Only the latest decision runs, and only while the page is shown.
//
// Lifetime: SplashScreenDependencies registers the cubit while the splash page is shown.
// Threading: UI loop only.
//
// Example (route table):
//   GoRoute{.path = "/splash-screen-view", .name = "/splash-screen-view", .builder = splashScreenPage()}
#include <functional>
#include <memory>
#include <optional>

#include "lib/app/splash_screen_cubit.h"
#include "lib/model/core/dependencies.h"
#include "platform/core/timer.h"
#include "platform/ui/animation_controller.h"
#include "platform/ui/go_route.h"
#include "platform/ui/state.h"

namespace plannora {

// Registers SplashScreenCubit (over the app-wide services) while the splash page is shown.
class SplashScreenDependencies final : public IDependencies {
 public:
  using IDependencies::dependencies;
  using IDependencies::dispose;
  void dependencies(const std::optional<std::string>& tag) override;
  void dispose(const std::optional<std::string>& tag) override;
};

// The route builder of "/splash-screen-view": the page in its route wrapper and scope.
ui::GoRouterWidgetBuilder splashScreenPage();

// Provides the registered cubit to the view; closes it when the page goes.
struct SplashScreen {
  ui::Key key;
  ui::Widget build(ui::BuildContext& context) const;
};

class SplashScreenViewState;

// The intro and the navigation; reads the cubit its SplashScreen provides.
struct SplashScreenView {
  ui::Key key;
  using State = SplashScreenViewState;
};

class SplashScreenViewState : public ui::State<SplashScreenView> {
 public:
  static constexpr auto kIntro = std::chrono::milliseconds(1500);
  static constexpr auto kAfterIntro = std::chrono::milliseconds(300);
  static constexpr auto kSettled = std::chrono::milliseconds(100);

  void initState() override;
  void dispose() override;
  ui::Widget build(ui::BuildContext& context) override;

 private:
  void onDecision(SplashScreenState::Kind kind);
  void navigate(std::function<void()> action);
  void go(SplashScreenState::Kind kind);
  ui::Widget content();
  ui::Widget reveal(ui::Widget child);

  std::shared_ptr<SplashScreenCubit> cubit_;
  // Shared with the reveal builders of the page, so it outlives every listener they put on it
  // whatever order the page's subtree is torn down in; dispose() stops it and lets go.
  std::shared_ptr<ui::AnimationController> intro_;
  std::function<void()> parked_;
  Timer pending_;
  StreamSubscription decisions_;
};

}  // namespace plannora
