#pragma once
// The focus session as it is stored between runs, and the small rules shared by the timer
// screen, the widget payload and the background writers of the session.
//
// PomodoroSessionModel: a running interval is defined by its wall-clock end (`endAt`), a
// paused one by `remainingSeconds`. Stored as JSON with the keys "pomodoroMode" (wire value),
// "isRunning", "endAt" (milliseconds since the epoch, or null), "remainingSeconds",
// "totalSeconds", "focusIntervals". Reading is lenient: a missing mode is focus, a mode that is
// no wire value reads as focusSessionsCompleted, a missing focusIntervals reads 1.
//
// Lifetime: plain values. Threading: any.
#include <optional>
#include <string>

#include <boost/json.hpp>

#include "lib/model/enums/pomodoro_mode.h"
#include "platform/core/date_time.h"

namespace plannora {

struct PomodoroSessionModel {
  PomodoroMode pomodoroMode = PomodoroMode::focus;
  bool isRunning = false;
  std::optional<DateTime> endAt;
  int remainingSeconds = 0;
  int totalSeconds = 0;
  int focusIntervals = 1;

  // Throws JsonTypeError on a value of the wrong kind.
  static PomodoroSessionModel fromJson(const boost::json::value& json);
  boost::json::object toJson() const;

  // Whole seconds left at `now`: the stored remainder while paused, else up to endAt
  // (truncated, never below 0).
  int remainingSecondsAt(const DateTime& now) const;

  bool operator==(const PomodoroSessionModel&) const = default;
};

// The dial's value: the fraction left (1.0 at the start, 0.0 at the end) and its text.
struct TimerState {
  double remainingTime = 0;
  std::string time;
  std::string toString() const;
  bool operator==(const TimerState&) const = default;
};

// 0.0 when total <= 0, else remaining / total clamped to 0..1.
double pomodoroProgress(int remaining, int total);
// Minutes (not padded), a colon, seconds padded to two digits: 1500 -> "25:00", 65 -> "1:05".
std::string pomodoroDisplayString(int seconds);
// The widget's label of a mode: "Focus", "Short Break", "Long Break", "" when completed.
std::string pomodoroModeLabel(PomodoroMode mode);

// The title and body of the end notification of an interval of `mode`.
struct PomodoroEndTexts {
  const char* title;
  const char* body;
};
PomodoroEndTexts pomodoroEndTexts(PomodoroMode mode);

}  // namespace plannora
