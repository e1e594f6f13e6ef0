#pragma once
// The focus timer's pages for the route table: each builds its screen under the route's
// dependency scope.
#include "platform/ui/go_route.h"

namespace plannora {

ui::GoRouterWidgetBuilder pomodoroTimerScreenPage();
ui::GoRouterWidgetBuilder pomodoroTimerSettingScreenPage();

}  // namespace plannora
