// LiveActivityHost: the host's side of the class Live Activity channel
// "com.plannora.class_live_activity". The App sends the whole truth at each moment: "sync" with
// the class to show (a map of exactly the payload's keys) or null for no class now, "end" when
// the widgets are cleared, and "applySettings" ({"enabled", "hideDetails", "isDark"}) to turn the
// feature off or restyle a running activity. The home screen beside the phone draws the running
// activity with the widget program (HomeWidgets); it turns stale once its class has ended.
//
// Lifetime: app-wide. Threading: every method is safe from any thread (the channel calls arrive
// on the loop, the home screen's drawing reads it on the widgets' thread).
//
//   live.sync(payload);                       // starts or updates
//   if (auto running = live.current()) ...    // {payload JSON, end, version}
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include <boost/json/value.hpp>

namespace plannora::host {

class LiveActivityHost {
 public:
  static constexpr std::string_view kChannel = "com.plannora.class_live_activity";

  struct Running {
    std::string payload;     // the "sync" map as JSON text
    std::int64_t endMillis;  // the class end: stale from then on
  };

  // Throws std::invalid_argument for anything but null or a well-formed payload.
  void sync(const boost::json::value& args);
  void end();
  // Throws std::invalid_argument when a flag is not a boolean.
  void applySettings(const boost::json::value& args);

  std::optional<Running> current() const;
  // Grows with every change of what is shown.
  std::int64_t version() const;

 private:
  mutable std::mutex mutex_;
  bool enabled_ = true;
  std::optional<boost::json::object> payload_;
  std::int64_t version_ = 0;
};

}  // namespace plannora::host
