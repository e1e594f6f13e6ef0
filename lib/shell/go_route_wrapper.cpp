/*
 * Ties a page's dependency scope, its start and end callbacks and its exit analytics to the life
 * of the widget state. initState() sets the scope up before onStart, and dispose() undoes this in
 * reverse before reporting the exit.
 */
#include "lib/shell/go_route_wrapper.h"

#include <boost/json/object.hpp>

#include "lib/ui_common/go_router_context_extension.h"
#include "platform/core/date_time.h"
#include "platform/core/service_locator.h"

namespace plannora {

boost::json::object screenExitParameters(const std::string& exitMethod, const std::string& screenName) {
  return {{"screen_name", screenName}, {"exit_method", exitMethod}, {"timestamp", DateTime::now().toIso8601String()}};
}

void GoRouteWrapperState::initState() {
  // Kept in the state so that dispose() releases the same scope and tag that were set up here.
  scope_ = widget().dependencies;
  tag_ = widget().tag;
  if (scope_) scope_->dependencies(tag_);
  if (widget().onStart) widget().onStart();
}

void GoRouteWrapperState::dispose() {
  // Runs before the scope is released, so the callback can still use the page's dependencies.
  if (widget().onEnd) widget().onEnd(context());
  if (scope_) scope_->dispose(tag_);
  // Pages also go when the app is torn down, after the navigation service may be gone.
  if (!sl().isRegistered<INavigator>()) return;
  onAnalytics(context(), "screen_exit", screenExitParameters("dispose:" + tag_.value_or(""), widget().routeName));
}

}  // namespace plannora
