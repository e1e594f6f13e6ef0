#pragma once
// INavigator: the navigation service. Every named navigation is first logged as an analytics
// event (its route name), then performed; non-UI callers get it from the service locator, and
// the context shortcuts (go_router_context_extension.h) forward to it.
//
// Lifetime: one in the service locator for the whole run. Threading: UI loop only.
#include <any>
#include <map>
#include <optional>
#include <string>

#include <boost/json/object.hpp>

#include "platform/core/task.h"
#include "platform/ui/build_context.h"

namespace plannora {

using RouteParameters = std::map<std::string, std::string>;

class INavigator {
 public:
  virtual ~INavigator() = default;
  // Logs an analytics event; the caller does not wait for it.
  virtual void analyticEventLog(const std::string& eventName, const boost::json::object& parameters = {}) = 0;
  // Logs the route name, then pushes the named route; completes with the page's result.
  virtual Task<std::optional<std::any>> pushNamed(ui::BuildContext& context, std::string routeName,
                                                  RouteParameters pathParameters = {},
                                                  RouteParameters queryParameters = {}, std::any extra = {}) = 0;
  // Logs the route name, then replaces the current route with the named one.
  virtual Task<std::optional<std::any>> pushReplacementNamed(ui::BuildContext& context, std::string routeName,
                                                             RouteParameters pathParameters = {},
                                                             RouteParameters queryParameters = {},
                                                             std::any extra = {}) = 0;
  // Logs the route name, then pops until a route whose name contains it (a route without a
  // name never matches).
  virtual void popUntil(ui::BuildContext& context, const std::string& routeName) = 0;
};

}  // namespace plannora
