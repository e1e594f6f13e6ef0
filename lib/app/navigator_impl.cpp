/*
 * Forwards navigation calls to the router found from the caller's context, after passing the route
 * name to analytics. The two push calls turn a router exception into a task that throws when
 * awaited, so a caller handles failure in one place. popUntil returns no task, so its exceptions
 * go straight to the caller.
 */
#include "lib/app/navigator_impl.h"

#include <exception>

#include "platform/ui/go_router.h"

namespace plannora {

namespace {

// A task that rethrows a navigation's failure to whoever waits for its result.
Task<std::optional<std::any>> failedNavigation(std::exception_ptr error) {
  // The exception ends up in the task because the co_return below, though unreachable, makes this
  // function a coroutine. Without it the throw would leave the call itself.
  std::rethrow_exception(error);
  co_return std::nullopt;
}

}  // namespace

void NavigatorImpl::analyticEventLog(const std::string& eventName, const boost::json::object& parameters) {
  analytics_->logAppEvent(eventName, parameters);
}

Task<std::optional<std::any>> NavigatorImpl::pushNamed(ui::BuildContext& context, std::string routeName,
                                                       RouteParameters pathParameters,
                                                       RouteParameters queryParameters, std::any extra) {
  analyticEventLog(routeName);
  try {
    return ui::GoRouter::of(context).pushNamed(routeName, pathParameters, queryParameters, std::move(extra));
  } catch (...) {
    return failedNavigation(std::current_exception());
  }
}

Task<std::optional<std::any>> NavigatorImpl::pushReplacementNamed(ui::BuildContext& context, std::string routeName,
                                                                  RouteParameters pathParameters,
                                                                  RouteParameters queryParameters, std::any extra) {
  analyticEventLog(routeName);
  try {
    return ui::GoRouter::of(context).pushReplacementNamed(routeName, pathParameters, queryParameters,
                                                          std::move(extra));
  } catch (...) {
    return failedNavigation(std::current_exception());
  }
}

void NavigatorImpl::popUntil(ui::BuildContext& context, const std::string& routeName) {
  analyticEventLog(routeName);
  ui::GoRouter::of(context).popUntil([&routeName](const ui::GoRouterState& state) {
    // Substring match: "i-cal" stops at "/i-cal-screen". Routes without a name are popped past.
    return !state.name.empty() && state.name.find(routeName) != std::string::npos;
  });
}

}  // namespace plannora
