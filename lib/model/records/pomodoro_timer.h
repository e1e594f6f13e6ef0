#pragma once
// PomodoroTimer: a focus-timer choice: the label shown ("25 Minutes", "2 intervals") and its
// number as text ("25", "2"). JSON form {"key": number text, "value": label}.
//
// Lifetime: plain values. Threading: any.
#include <string>
#include <vector>

#include <boost/json.hpp>

namespace plannora {

struct PomodoroTimer {
  std::string value;  // the label
  std::string key;    // the number as text

  static PomodoroTimer fromJson(const boost::json::value& json);
  boost::json::object toJson() const;
  bool operator==(const PomodoroTimer&) const = default;
};

// "1 interval", "2 intervals" .. "10 intervals".
const std::vector<PomodoroTimer>& pomodoroIntervalList();
// "1 Minute", "2 Minutes" .. "5 Minutes", then every 5 minutes up to "55 Minutes".
const std::vector<PomodoroTimer>& pomodoroMinuteList();

}  // namespace plannora
