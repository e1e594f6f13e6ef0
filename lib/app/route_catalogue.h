#pragma once
// The list of every location the route table can show, for tools that open each screen (the
// host page's route menu, the route gallery test): each route's full path in table order
// (shell branches in tab order, nested routes after their parent), followed by the locations
// whose query changes what the screen does.
//
//   for (const auto& location : appRoutePaths()) router->go(location);
//
// Threading: any (it reads the table only).
#include <string>
#include <vector>

#include "platform/ui/go_route.h"

namespace plannora {

// Every full path of `routes`, depth first in table order.
std::vector<std::string> routePaths(const std::vector<ui::RouteBase>& routes);
// Every full path of the app's route table, then the example locations with a query.
std::vector<std::string> appRoutePaths();

}  // namespace plannora
