#pragma once
// MyApp: the root widget. It shows the router's pages with the text scale fixed at 1.0, takes
// the keyboard focus away on a tap anywhere, sets the status bar for the theme, and acts when
// the app returns to the foreground:
//
//   resumed  re-fetch remote configuration (not awaited), the update check 2 seconds later,
//            refresh the time zone (not awaited), and when a user is signed in the
//            in-app-messaging trigger "on_foreground"
//
// It also runs the update check 2 seconds after it first appears (UpdateGate), and draws every
// screen again when the user's date or time pattern changes.
//
// Lifetime: the whole run. Threading: UI loop only.
//
// Example:
//   platform->show(MyApp{.platform = platform});
#include <memory>
#include <optional>

#include "lib/app/app_platform.h"
#include "lib/app/update_gate.h"
#include "platform/core/listenable.h"
#include "platform/core/timer.h"
#include "platform/ui/binding.h"
#include "platform/ui/state.h"

namespace plannora {

class MyAppState;

struct MyApp {
  ui::Key key;
  std::shared_ptr<AppPlatform> platform;
  using State = MyAppState;
};

class MyAppState : public ui::State<MyApp>, public ui::WidgetsBindingObserver {
 public:
  void initState() override;
  void dispose() override;
  ui::Widget build(ui::BuildContext& context) override;
  void didChangeAppLifecycleState(ui::AppLifecycleState state) override;

  const std::shared_ptr<ui::GoRouter>& router() const { return router_; }

 private:
  void checkForUpdatesDelayed();
  Task<void> onForeground();

  std::shared_ptr<ui::GoRouter> router_;
  std::unique_ptr<UpdateGate> updateGate_;
  Timer updateCheck_;
  ListenerId patternListener_ = 0;
};

}  // namespace plannora
