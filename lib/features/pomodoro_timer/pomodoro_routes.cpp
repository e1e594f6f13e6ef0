/*
 * Supplies the page builders for the timer and its settings, each wrapping a screen in a
 * GoRouteWrapper with a dependency scope and the page key as tag.
 */
#include "lib/features/pomodoro_timer/pomodoro_routes.h"

#include "lib/features/pomodoro_timer/pomodoro_dependencies.h"
#include "lib/features/pomodoro_timer/screens/pomodoro_counter_screen.h"
#include "lib/features/pomodoro_timer/screens/pomodoro_settings_screen.h"
#include "lib/shell/go_route_wrapper.h"

namespace plannora {

ui::GoRouterWidgetBuilder pomodoroTimerScreenPage() {
  return [](ui::BuildContext&, const ui::GoRouterState& state) -> ui::Widget {
    // The scope object is made inside the lambda, so each build gets its own with an empty record
    // of registrations; creating it outside would share one record between pages.
    return GoRouteWrapper{.routeName = "PomodoroCounterScreen",
                          .dependencies = std::make_shared<PomodoroCounterDependencies>(),
                          .tag = state.pageKey,
                          .child = PomodoroCounterScreen{}};
  };
}

ui::GoRouterWidgetBuilder pomodoroTimerSettingScreenPage() {
  return [](ui::BuildContext&, const ui::GoRouterState& state) -> ui::Widget {
    return GoRouteWrapper{.routeName = "PomodoroSettingsScreen",
                          .dependencies = std::make_shared<PomodoroSettingsScreenDependencies>(),
                          .tag = state.pageKey,
                          .child = PomodoroSettingsScreen{}};
  };
}

}  // namespace plannora
