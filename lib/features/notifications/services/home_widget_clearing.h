#pragma once
// What acts on every home-screen widget at once:
//   reloadAllHomeWidgets  asks each widget kind to redraw, in the order "UpNextClassWidgetV2",
//                         "UpNextWidget", "DueTaskWidget", "GlanceWidget", "PomodoroTimerWidgetView".
//   clearHomeWidgets      when the user goes away (sign-out, account deletion, forced sign-out):
//                         blanks the ten day-snapshot and next-task keys, ends the class Live
//                         Activity and redraws every widget. The widget settings, the theme and
//                         the focus-timer keys stay. A step that fails is logged and the others
//                         still run: the Live Activity is ended and every widget reloaded whatever
//                         failed before, so nothing of the user stays on the lock screen.
//   pushWidgetTheme       a new app theme: "_theme", a redraw of every widget, and the Live
//                         Activity's settings with the dark flag of that theme.
//
// Threading: the loop. The service may be absent (no Live Activity host).
//
//   co_await clearHomeWidgets({.bridge = bridge, .liveActivity = live});
#include <functional>
#include <memory>
#include <string>

#include "lib/features/home/services/widget_settings_model.h"
#include "lib/features/home/services/class_live_activity_service.h"
#include "platform/core/task.h"
#include "platform/device/home_widget_bridge.h"

namespace plannora {

struct HomeWidgetTargets {
  std::shared_ptr<HomeWidgetBridge> bridge;
  std::shared_ptr<ClassLiveActivityService> liveActivity;  // optional
  std::function<WidgetSettingsModel()> loadSettings;       // none: the defaults
};

const std::vector<std::string>& homeWidgetKinds();
// False when a reload request failed (the kinds after it are still asked).
bool reloadAllHomeWidgets(HomeWidgetBridge& bridge);
// The ten keys alone (each failure logged, the others still cleared).
void clearHomeWidgetKeys(HomeWidgetBridge& bridge);
Task<void> clearHomeWidgets(HomeWidgetTargets targets);
Task<void> pushWidgetTheme(std::string themeName, HomeWidgetTargets targets);

}  // namespace plannora
