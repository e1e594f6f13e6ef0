/*
 * Converts focus-timer choices to and from JSON and builds the two fixed choice lists once, on
 * first use.
 */
#include "lib/model/records/pomodoro_timer.h"

#include "lib/model/core/json_fields.h"

namespace plannora {

PomodoroTimer PomodoroTimer::fromJson(const boost::json::value& json) {
  const auto& obj = json::asObject(json);
  // The braces fill the struct in declaration order, value before key. Both are strings, so
  // swapping them would still compile.
  return {model::text(obj, "value"), model::text(obj, "key")};
}

boost::json::object PomodoroTimer::toJson() const {
  json::ObjectWriter w(json::KeyPolicy::NullWhenAbsent);
  w.put("key", key).put("value", value);
  return w.take();
}

const std::vector<PomodoroTimer>& pomodoroIntervalList() {
  static const std::vector<PomodoroTimer> list = [] {
    std::vector<PomodoroTimer> out;
    // Only 1 takes the singular, so n = 1 gives "1 interval" with key "1" and n = 2 gives "2
    // intervals" with key "2".
    for (int n = 1; n <= 10; ++n) out.push_back({std::to_string(n) + (n == 1 ? " interval" : " intervals"), std::to_string(n)});
    return out;
  }();
  return list;
}

const std::vector<PomodoroTimer>& pomodoroMinuteList() {
  static const std::vector<PomodoroTimer> list = [] {
    std::vector<PomodoroTimer> out;
    for (int m : {1, 2, 3, 4, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55}) {
      out.push_back({std::to_string(m) + (m == 1 ? " Minute" : " Minutes"), std::to_string(m)});
    }
    return out;
  }();
  return list;
}

}  // namespace plannora
