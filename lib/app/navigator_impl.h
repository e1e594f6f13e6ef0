#pragma once
// NavigatorImpl: the navigation service (INavigator) over the app's router. Every named
// navigation is logged as an analytics event (the route name) before it is performed, so the
// event is there even when the navigation then fails (an unknown name).
//
//   auto result = co_await sl().get<INavigator>()->pushNamed(context, "/i-cal-screen");
//
// pushNamed and pushReplacementNamed navigate at once; the returned task only waits for the
// pushed page's result (and throws when the navigation failed).
//
// Lifetime: an app-wide singleton over the analytics service. Threading: UI loop only.
#include <memory>

#include "lib/managers/analytics_service.h"
#include "lib/ui_common/navigator_service.h"

namespace plannora {

class NavigatorImpl final : public INavigator {
 public:
  explicit NavigatorImpl(std::shared_ptr<IAnalyticsService> analytics) : analytics_(std::move(analytics)) {}

  void analyticEventLog(const std::string& eventName, const boost::json::object& parameters = {}) override;
  Task<std::optional<std::any>> pushNamed(ui::BuildContext& context, std::string routeName,
                                          RouteParameters pathParameters = {}, RouteParameters queryParameters = {},
                                          std::any extra = {}) override;
  Task<std::optional<std::any>> pushReplacementNamed(ui::BuildContext& context, std::string routeName,
                                                     RouteParameters pathParameters = {},
                                                     RouteParameters queryParameters = {}, std::any extra = {}) override;
  void popUntil(ui::BuildContext& context, const std::string& routeName) override;

 private:
  std::shared_ptr<IAnalyticsService> analytics_;
};

}  // namespace plannora
