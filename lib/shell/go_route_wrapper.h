#pragma once
// GoRouteWrapper: the page wrapper every route builds its screen in. It ties a route's own
// dependency scope (IDependencies) to the page's life: the scope registers its types when the
// page is created and removes them when the page goes, and the exit is logged as the
// "screen_exit" analytics event.
//
// Lifecycle (its state):
//   initState()  scope->dependencies(tag), then onStart()
//   build()      the child, unchanged
//   dispose()    onEnd(context), then scope->dispose(tag), then "screen_exit" with
//                exit_method "dispose:" + tag and screen_name = routeName
//
// Lifetime: the scope is shared with the route builder; the wrapper keeps it while the page is
// shown. Threading: UI loop only.
//
// Example:
//   .builder = [](ui::BuildContext&, const ui::GoRouterState& s) -> ui::Widget {
//     return GoRouteWrapper{.routeName = "/splash-screen-view",
//                           .dependencies = std::make_shared<SplashScreenDependencies>(),
//                           .tag = s.pageKey,
//                           .child = SplashScreen{}};
//   }
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <boost/json/object.hpp>

#include "lib/model/core/dependencies.h"
#include "platform/ui/state.h"

namespace plannora {

class GoRouteWrapperState;

struct GoRouteWrapper {
  ui::Key key;
  std::string routeName;
  std::function<void()> onStart;
  std::function<void(ui::BuildContext&)> onEnd;
  std::shared_ptr<IDependencies> dependencies;
  std::optional<std::string> tag;
  ui::Widget child;
  using State = GoRouteWrapperState;
};

class GoRouteWrapperState : public ui::State<GoRouteWrapper> {
 public:
  void initState() override;
  void dispose() override;
  ui::Widget build(ui::BuildContext&) override { return widget().child; }

 private:
  // The scope registered in initState (a later configuration's scope is not the one to dispose).
  std::shared_ptr<IDependencies> scope_;
  std::optional<std::string> tag_;
};

// The "screen_exit" event's parameters: screen_name, exit_method and the local time now.
boost::json::object screenExitParameters(const std::string& exitMethod, const std::string& screenName);

}  // namespace plannora
