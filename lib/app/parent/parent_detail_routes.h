#pragma once
// The parent portal's entry detail routes (class, exam, task, activity): each page shows the
// record given as the route's extra, or its sample record when none of its kind is given.
//
//   GoRoute{.path = "/parent-portal-today-screen", ..., .routes = {parentTaskDetailsRoute(), ...}}
//
// Threading: UI loop only (the builders run in the router's frames).
#include <vector>

#include "platform/ui/go_route.h"

namespace plannora {

ui::GoRoute parentClassDetailsRoute(std::vector<ui::RouteBase> routes = {});
ui::GoRoute parentExamDetailsRoute();
ui::GoRoute parentTaskDetailsRoute();
ui::GoRoute parentXtraDetailsRoute();

}  // namespace plannora
