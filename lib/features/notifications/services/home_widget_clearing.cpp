/*
 * Blanks, redraws and re-themes the home-screen widgets through a bridge that takes key/value
 * saves and reload requests by kind name. Values are written first and the redraws asked for last,
 * so that a widget drawn again finds the new data. Failures of the bridge are only logged, and one
 * failed key or kind does not stop the loop it occurs in. The bridge and the Live Activity are
 * each skipped when null.
 */
#include "lib/features/notifications/services/home_widget_clearing.h"

#include "platform/core/log.h"

namespace plannora {

const std::vector<std::string>& homeWidgetKinds() {
  static const std::vector<std::string> kinds{"UpNextClassWidgetV2", "UpNextWidget", "DueTaskWidget", "GlanceWidget",
                                              "PomodoroTimerWidgetView"};
  return kinds;
}

bool reloadAllHomeWidgets(HomeWidgetBridge& bridge) {
  bool all = true;
  for (const std::string& kind : homeWidgetKinds()) {
    if (auto done = bridge.updateWidget({.iOSName = kind}); !done) {
      log::debug("the widget {} could not be reloaded: {}", kind, done.error().message);
      all = false;
    }
  }
  return all;
}

void clearHomeWidgetKeys(HomeWidgetBridge& bridge) {
  static constexpr const char* kKeys[] = {
      "_upnextTitle",        "_upnextTime",          "_upnextClassJson",
      "dueTasksTimelineJson", "_currentClassScheduleJson", "_todoSnapshotJson",
      "_glanceSnapshotJson", "_currentClassScheduleNextDayJson", "_todoSnapshotNextDayJson",
      "_glanceSnapshotNextDayJson"};
  for (const char* key : kKeys) {
    if (auto done = bridge.saveWidgetData(key, ""); !done)
      log::debug("the widget key {} could not be cleared: {}", key, done.error().message);
  }
}

// Takes the targets by value, so the coroutine keeps the shared objects alive across the await and
// can still reload afterwards.
Task<void> clearHomeWidgets(HomeWidgetTargets targets) {
  if (targets.bridge) clearHomeWidgetKeys(*targets.bridge);
  if (targets.liveActivity) co_await targets.liveActivity->end();
  if (targets.bridge) reloadAllHomeWidgets(*targets.bridge);
}

Task<void> pushWidgetTheme(std::string themeName, HomeWidgetTargets targets) {
  if (targets.bridge) {
    // A theme that was not stored ends the push here: no widget is redrawn and the Live Activity
    // keeps its settings.
    if (auto done = targets.bridge->saveWidgetData("_theme", themeName); !done) {
      log::debug("the widget theme could not be saved: {}", done.error().message);
      co_return;
    }
    reloadAllHomeWidgets(*targets.bridge);
  }
  if (!targets.liveActivity) co_return;
  const WidgetSettingsModel settings = targets.loadSettings ? targets.loadSettings() : WidgetSettingsModel::initial;
  co_await targets.liveActivity->applySettings(settings.shared, themeName);
}

}  // namespace plannora
