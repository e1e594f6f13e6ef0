/*
 * Reads and writes the settings record as JSON, applies partial changes to it, and turns an
 * option's key into a number. Reading fills gaps field by field, so an incomplete document still
 * gives a full record.
 */
#include "lib/features/pomodoro_timer/pomodoro_settings_screen_model.h"

#include <charconv>

#include "platform/core/json.h"

namespace plannora {
namespace {

// An explicit null counts as missing. A value that is present goes to PomodoroTimer::fromJson, and
// the fallback plays no part.
PomodoroTimer optionOr(const boost::json::object& o, std::string_view key, PomodoroTimer fallback) {
  const auto it = o.find(key);
  if (it == o.end() || it->value().is_null()) return fallback;
  return PomodoroTimer::fromJson(it->value());
}

}  // namespace

PomodoroSettingsScreenModel PomodoroSettingsScreenModel::fromJson(const boost::json::value& json) {
  const auto& o = json::asObject(json);
  const PomodoroSettingsScreenModel defaults;
  // The short break fallback is spelled out because it differs from the record's own default of 20
  // minutes.
  return {.pomodoroTimer = optionOr(o, "pomodoroTimer", defaults.pomodoroTimer),
          .shortBreakTimer = optionOr(o, "shortBreakTimer", {"5 Minutes", "5"}),
          .longBreakTimer = optionOr(o, "longBreakTimer", defaults.longBreakTimer),
          .longBreakInterval = optionOr(o, "longBreakInterval", {"2 intervals", "2"}),
          .isAlertSound = json::optBool(o, "isAlertSound", false),
          .isPushNotification = json::optBool(o, "isPushNotification", false),
          .isStudyBreakPrompts = json::optBool(o, "isStudyBreakPrompts", false)};
}

boost::json::object PomodoroSettingsScreenModel::toJson() const {
  boost::json::object o;
  o["pomodoroTimer"] = pomodoroTimer.toJson();
  o["shortBreakTimer"] = shortBreakTimer.toJson();
  o["longBreakTimer"] = longBreakTimer.toJson();
  o["longBreakInterval"] = longBreakInterval.toJson();
  o["isAlertSound"] = isAlertSound;
  o["isPushNotification"] = isPushNotification;
  o["isStudyBreakPrompts"] = isStudyBreakPrompts;
  return o;
}

// The tests ask whether a change is present, not what it holds, so an optional containing false
// does switch a setting off. isPushNotification has no entry in Changes and is carried over as it
// is.
PomodoroSettingsScreenModel PomodoroSettingsScreenModel::copyWith(const Changes& c) const {
  auto out = *this;
  if (c.pomodoroTimer) out.pomodoroTimer = *c.pomodoroTimer;
  if (c.shortBreakTimer) out.shortBreakTimer = *c.shortBreakTimer;
  if (c.longBreakTimer) out.longBreakTimer = *c.longBreakTimer;
  if (c.longBreakInterval) out.longBreakInterval = *c.longBreakInterval;
  if (c.isAlertSound) out.isAlertSound = *c.isAlertSound;
  if (c.isStudyBreakPrompts) out.isStudyBreakPrompts = *c.isStudyBreakPrompts;
  return out;
}

int pomodoroOptionNumber(const PomodoroTimer& option) {
  int value = 0;
  const auto* begin = option.key.data();
  const auto* end = begin + option.key.size();
  auto [ptr, ec] = std::from_chars(begin, end, value);
  // from_chars stops at the first character that does not fit, so "25" is accepted whole while
  // "25x" leaves `ptr` short of the end. An empty key, letters or a number too large for int set
  // `ec`, and all of these give 0.
  if (ec != std::errc() || ptr != end) return 0;
  return value;
}

}  // namespace plannora
