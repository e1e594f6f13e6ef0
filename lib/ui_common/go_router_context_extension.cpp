/*
 * Forwards calls made on a widget context to the navigation service, which is looked up in the
 * service locator on every call rather than kept. currentRoute is the exception: it asks the
 * router found from the context directly.
 */
#include "lib/ui_common/go_router_context_extension.h"

#include "platform/core/service_locator.h"
#include "platform/ui/go_router.h"

namespace plannora {

void onAnalytics(ui::BuildContext&, const std::string& eventName, const boost::json::object& parameters) {
  sl().get<INavigator>()->analyticEventLog(eventName, parameters);
}

Task<std::optional<std::any>> toNamedAny(ui::BuildContext& context, std::string routeName, NamedRouteOptions options) {
  // Path parameters go before query parameters here, the reverse of their order in
  // NamedRouteOptions; both have the same map type, so a swap would still compile.
  return sl().get<INavigator>()->pushNamed(context, std::move(routeName), std::move(options.pathParameters),
                                           std::move(options.queryParameters), std::move(options.arguments));
}

Task<std::optional<std::any>> toReplacementNamed(ui::BuildContext& context, std::string routeName, std::any arguments) {
  return sl().get<INavigator>()->pushReplacementNamed(context, std::move(routeName), {}, {}, std::move(arguments));
}

void popUntil(ui::BuildContext& context, const std::string& routeName) {
  sl().get<INavigator>()->popUntil(context, routeName);
}

std::string currentRoute(ui::BuildContext& context) { return ui::GoRouter::of(context).location(); }

}  // namespace plannora
