#pragma once
// The focus timer's keys in the app-group store, read by the focus-timer home-screen widget.
// writePomodoroWidgetPayload writes them for a session at the time of the call: the time text,
// the mode's label and wire value, the app theme, the fraction left (as a number and as a
// whole percentage text), the seconds left, the focus counter, the end in milliseconds (0 when
// not running) and the interval's length; then, when asked, reloads the widget. A failing write
// stops the rest, goes to the debug log and is not reported.
//
// Threading: the loop (or a background process's own loop).
#include <string>

#include "lib/features/pomodoro_timer/pomodoro_session_model.h"
#include "platform/device/home_widget_bridge.h"

namespace plannora {

inline constexpr std::string_view kPomodoroWidgetKind = "PomodoroTimerWidgetView";

void writePomodoroWidgetPayload(HomeWidgetBridge& bridge, const PomodoroSessionModel& session,
                                const std::string& themeName, bool reload = true);
void reloadPomodoroWidget(HomeWidgetBridge& bridge);

}  // namespace plannora
