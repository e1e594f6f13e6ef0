/*
 * Copies a session's current figures into the home-screen widget's store, key by key, and then
 * asks for a reload. Each save's result goes through check, which throws on failure, so the one
 * catch block ends the sequence at the first failed key. A failed reload is logged where it
 * happens and throws nothing.
 */
#include "lib/features/pomodoro_timer/pomodoro_widget_payload.h"

#include <stdexcept>

#include "platform/core/log.h"

namespace plannora {
namespace {

void check(const StoreResult<void>& result, std::string_view key) {
  if (!result) throw std::runtime_error(std::string(key) + ": " + result.error().message);
}

}  // namespace

void writePomodoroWidgetPayload(HomeWidgetBridge& bridge, const PomodoroSessionModel& session,
                                const std::string& themeName, bool reload) {
  try {
    const int remaining = session.remainingSecondsAt(DateTime::now());
    const int total = session.totalSeconds;
    // A paused session gets 0 even if endAt still holds a time, because both conditions must be
    // true.
    const std::int64_t end = session.isRunning && session.endAt ? session.endAt->millisecondsSinceEpoch() : 0;
    const double progress = pomodoroProgress(remaining, total);
    check(bridge.saveWidgetData("_timerValue", pomodoroDisplayString(remaining)), "_timerValue");
    check(bridge.saveWidgetData("_timerStatus", pomodoroModeLabel(session.pomodoroMode)), "_timerStatus");
    check(bridge.saveWidgetData("_pomodoroMode", wireString(session.pomodoroMode)), "_pomodoroMode");
    check(bridge.saveWidgetData("_currentTheme", themeName), "_currentTheme");
    check(bridge.saveWidgetDouble("_timerPercentageIOS", progress), "_timerPercentageIOS");
    // The cast cuts the fraction off and does not round, so a progress of 0.999 is stored as "99".
    check(bridge.saveWidgetData("_timerPercentage", std::to_string(static_cast<int>(progress * 100))), "_timerPercentage");
    check(bridge.saveWidgetInt("_totalSecondsRemaining", remaining), "_totalSecondsRemaining");
    check(bridge.saveWidgetInt("_currentInterval", session.focusIntervals), "_currentInterval");
    check(bridge.saveWidgetInt("_sessionEndAtMs", end), "_sessionEndAtMs");
    check(bridge.saveWidgetInt("_sessionTotalSeconds", total), "_sessionTotalSeconds");
    // The reload comes last, after the values it should show have been saved; a save that threw
    // skips it.
    if (reload) reloadPomodoroWidget(bridge);
  } catch (const std::exception& e) {
    log::debug("writePomodoroWidgetPayload failed: {}", e.what());
  }
}

void reloadPomodoroWidget(HomeWidgetBridge& bridge) {
  if (auto reloaded = bridge.updateWidget({.iOSName = std::string(kPomodoroWidgetKind)}); !reloaded)
    log::debug("reloadPomodoroWidget failed: {}", reloaded.error().message);
}

}  // namespace plannora
