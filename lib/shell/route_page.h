#pragma once
// Small builders for the route table (app_pages.cpp and the shell route files): a page that
// shows a screen's placeholder until the screen exists, and the typed readers of navigation
// extras, each with the fallback the route table names for a missing or mistyped extra.
//
//   GoRoute{.path = "/login-screen", .name = "/login-screen", .builder = screenPage("LoginScreen")}
//   auto args = extraOr(state.extra, UpdateScheduleScreenRouteArguments::empty);
//
// Threading: UI loop only (builders run in the router's frames).
#include <any>
#include <string>

#include "platform/ui/go_route.h"

namespace plannora {

// A builder that shows `screen`'s placeholder page at the matched location; `detail` (given the
// route's state) adds a line about the arguments the screen would get.
ui::GoRouterWidgetBuilder screenPage(std::string screen,
                                     std::function<std::string(const ui::GoRouterState&)> detail = {});

// The extra as a T, or `fallback` when it is absent or of another type.
template <class T>
T extraOr(const std::any& extra, T fallback) {
  if (const T* value = std::any_cast<T>(&extra)) return *value;
  return fallback;
}

}  // namespace plannora
