#pragma once
// PomodoroSettingsScreenModel: the focus timer's durations and switches, kept as one JSON
// document in the preferences. The minutes of an option are the integer value of its key
// ("25" for "25 Minutes"), 0 when it is not a number.
//
// Reading a stored document: a missing short break reads "5 Minutes", a missing long-break
// interval "2 intervals"; the app always writes focus and long break, and a document without
// them takes this record's defaults (15 and 25 minutes); missing switches read false.
//
// Lifetime: plain values. Threading: any.
#include <optional>
#include <string>

#include <boost/json.hpp>

#include "lib/model/records/pomodoro_timer.h"

namespace plannora {

struct PomodoroSettingsScreenModel {
  PomodoroTimer pomodoroTimer{"15 Minutes", "15"};
  PomodoroTimer shortBreakTimer{"20 Minutes", "20"};
  PomodoroTimer longBreakTimer{"25 Minutes", "25"};
  PomodoroTimer longBreakInterval{"2 intervals", "2"};
  bool isAlertSound = true;
  bool isPushNotification = false;
  bool isStudyBreakPrompts = false;

  static PomodoroSettingsScreenModel empty() { return {}; }
  // Throws JsonTypeError on a value of the wrong kind.
  static PomodoroSettingsScreenModel fromJson(const boost::json::value& json);
  boost::json::object toJson() const;

  struct Changes {
    std::optional<PomodoroTimer> pomodoroTimer, shortBreakTimer, longBreakTimer, longBreakInterval;
    std::optional<bool> isAlertSound, isStudyBreakPrompts;
  };
  PomodoroSettingsScreenModel copyWith(const Changes& c) const;

  bool operator==(const PomodoroSettingsScreenModel&) const = default;
};

// The integer value of an option's key; 0 when it is not a number.
int pomodoroOptionNumber(const PomodoroTimer& option);

}  // namespace plannora
