#pragma once
// BackgroundIntent: what a widget button hands to the app without opening it: a URL (the
// "Widget URI") and the app group whose store the app's background callback works on. The
// widget bridge's background worker runs that callback in the app's background process; the
// intent only waits for it and has no result of its own.
//
// Lifetime: a value; keeps nothing between runs. Threading: any.
//
//   BackgroundIntent tick("plnr://widget/complete-task?id=42", kAppGroupId);
//   tick.perform(worker);
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace plannora::widgets {

inline constexpr std::string_view kAppGroupId = "group.com.plannora.app";

// Runs the app's background callback with the URL (possibly absent) for the app group.
using BackgroundWorker = std::function<void(const std::optional<std::string>& url, const std::string& appGroup)>;

struct BackgroundIntent {
  static constexpr std::string_view title = "Widget bridge background intent";
  static constexpr std::string_view urlParameterTitle = "Widget URI";
  static constexpr std::string_view appGroupParameterTitle = "AppGroup";

  std::optional<std::string> url;
  std::optional<std::string> appGroup;

  BackgroundIntent() = default;
  BackgroundIntent(std::optional<std::string> u, std::string group) : url(std::move(u)), appGroup(std::move(group)) {}

  // Awaits the worker with both values. Without an app group the worker cannot run: the
  // intent ends quietly (no widget creates one without it). Returns whether the worker ran.
  bool perform(const BackgroundWorker& worker) const {
    if (!appGroup || !worker) return false;
    worker(url, *appGroup);
    return true;
  }
  bool operator==(const BackgroundIntent&) const = default;
};

}  // namespace plannora::widgets
