#pragma once
// Navigation shortcuts on a widget context: they forward to the navigation service (INavigator
// in the service locator), which logs each named navigation before performing it.
//
//   onAnalytics(context, "error_log", {{"error_message", message}});
//   auto saved = co_await toNamed<bool>(context, "/task-form", {.arguments = task});
//
// The router's own `location()` and `popUntil()` (ui::GoRouter) are what these read and call
// underneath. Threading: UI loop only.
#include <any>
#include <functional>
#include <optional>
#include <string>

#include "lib/ui_common/navigator_service.h"
#include "platform/ui/route_result.h"

namespace plannora {

struct NamedRouteOptions {
  std::any arguments;
  RouteParameters queryParameters;
  RouteParameters pathParameters;
};

namespace route_result_detail {
template <class T>
Task<std::optional<T>> resultAs(Task<std::optional<std::any>> task) {
  std::optional<std::any> value = co_await std::move(task);
  co_return value ? ui::resultAs<T>(*value) : std::nullopt;
}
}  // namespace route_result_detail

// Hands an analytics event (name and parameters) to the navigation service; does not wait.
void onAnalytics(ui::BuildContext& context, const std::string& eventName, const boost::json::object& parameters = {});

Task<std::optional<std::any>> toNamedAny(ui::BuildContext& context, std::string routeName, NamedRouteOptions options = {});
// Pushes the named route; completes with the page's result as a T (none when closed without
// one, or with a value of another type).
template <class T = std::any>
Task<std::optional<T>> toNamed(ui::BuildContext& context, std::string routeName, NamedRouteOptions options = {}) {
  return route_result_detail::resultAs<T>(toNamedAny(context, std::move(routeName), std::move(options)));
}

// Replaces the current route with the named one.
Task<std::optional<std::any>> toReplacementNamed(ui::BuildContext& context, std::string routeName,
                                                 std::any arguments = {});
// Pops until a route whose name contains `routeName`.
void popUntil(ui::BuildContext& context, const std::string& routeName);
// The location of the router's top page (path and query).
std::string currentRoute(ui::BuildContext& context);

}  // namespace plannora
