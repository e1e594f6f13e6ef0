/*
 * Converts a session to and from JSON, works out the time left, and formats it for display. A
 * stored session enters through fromJson, is asked for its remaining seconds at a given moment,
 * and those seconds feed the progress fraction and the clock text. The functions keep no state and
 * take the current time as an argument.
 */
#include "lib/features/pomodoro_timer/pomodoro_session_model.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "platform/core/json.h"

namespace plannora {
namespace {

// Saturates where a plain cast would change the number: 3,000,000,000 becomes 2,147,483,647.
int clampToInt(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

PomodoroSessionModel PomodoroSessionModel::fromJson(const boost::json::value& json) {
  const auto& o = json::asObject(json);
  PomodoroSessionModel s;
  s.pomodoroMode = getPomodoroModeFromString(json::optString(o, "pomodoroMode", "focus"));
  s.isRunning = json::optBool(o, "isRunning", false);
  if (auto ms = json::optInt(o, "endAt")) s.endAt = DateTime::fromMillisecondsSinceEpoch(*ms);
  s.remainingSeconds = clampToInt(json::optInt(o, "remainingSeconds", 0));
  s.totalSeconds = clampToInt(json::optInt(o, "totalSeconds", 0));
  s.focusIntervals = clampToInt(json::optInt(o, "focusIntervals", 1));
  return s;
}

boost::json::object PomodoroSessionModel::toJson() const {
  boost::json::object o;
  o["pomodoroMode"] = wireString(pomodoroMode);
  o["isRunning"] = isRunning;
  // The key is written even without an end, as null, so the document has the same keys in the same
  // order for every session.
  if (endAt)
    o["endAt"] = endAt->millisecondsSinceEpoch();
  else
    o["endAt"] = nullptr;
  o["remainingSeconds"] = remainingSeconds;
  o["totalSeconds"] = totalSeconds;
  o["focusIntervals"] = focusIntervals;
  return o;
}

int PomodoroSessionModel::remainingSecondsAt(const DateTime& now) const {
  // A running session without an end has nothing to count towards, so it also falls back to the
  // stored remainder.
  if (!isRunning || !endAt) return remainingSeconds;
  const std::int64_t micros = endAt->microsecondsSinceEpoch() - now.microsecondsSinceEpoch();
  return clampToInt(std::max<std::int64_t>(0, micros / 1'000'000));
}

std::string TimerState::toString() const {
  return fmt::format("[TimerState :: \nremainingTime:: {}\ntime :: {}]", remainingTime, time);
}

double pomodoroProgress(int remaining, int total) {
  // Covers negative totals as well as division by zero. Past this point the cast matters, since
  // integer division would turn 10 / 20 into 0.
  if (total <= 0) return 0.0;
  return std::clamp(static_cast<double>(remaining) / total, 0.0, 1.0);
}

std::string pomodoroDisplayString(int seconds) {
  // Minutes never roll over into hours, so 3600 gives "60:00".
  return fmt::format("{}:{:02}", seconds / 60, seconds % 60);
}

std::string pomodoroModeLabel(PomodoroMode mode) {
  switch (mode) {
    case PomodoroMode::focus: return "Focus";
    case PomodoroMode::shortBreak: return "Short Break";
    case PomodoroMode::longBreak: return "Long Break";
    case PomodoroMode::focusSessionsCompleted: return "";
  }
  return "";
}

PomodoroEndTexts pomodoroEndTexts(PomodoroMode mode) {
  switch (mode) {
    case PomodoroMode::focus: return {"Focus session complete", "Nice work. Time for a break."};
    case PomodoroMode::shortBreak:
    case PomodoroMode::longBreak: return {"Break's over", "Ready for the next focus session?"};
    case PomodoroMode::focusSessionsCompleted: break;
  }
  return {"Focus sessions completed", "You're all done for now."};
}

}  // namespace plannora
