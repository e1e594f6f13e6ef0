#pragma once
// ClassLiveActivityService: the App's side of the class Live Activity. It does not draw the
// activity; it tells the host over the channel "com.plannora.class_live_activity":
//   sync(snapshot)        the class in progress now (the payload below) or null for none
//   end()                 end any running class activity (the widgets are being cleared)
//   applySettings(shared) {"enabled", "hideDetails", "isDark"}: switch the feature or restyle
// Every sync carries the whole truth for its moment; the App keeps no record of what runs.
// A failing channel (no handler, a platform error) is logged and never reaches the caller.
//
// The payload: the first item of the current-class snapshot with start <= now < end (times
// read leniently, UTC converted to local; unreadable items skipped), with "subjectColorHex"
// the subject's colour when tinting and not empty (else "#2196F3"), "room"/"teacher" only when
// the current-class widget shows them, epoch milliseconds and labels in the widget time
// format, "hideDetails" and "isDark" (see liveActivityIsDark). Null when the Live Activity is
// switched off in the widget settings or no class is in progress.
//
// Lifetime: app-wide (registered at start-up), also built in background contexts.
// Threading: the loop.
//
//   co_await service.sync(snapshot);
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <boost/json.hpp>

#include "lib/features/home/services/current_class_snapshot.h"
#include "lib/features/home/services/widget_settings_model.h"
#include "platform/core/date_time.h"
#include "platform/core/task.h"
#include "platform/device/app_group_store.h"
#include "platform/sdk/channel_invoker.h"

namespace plannora {

inline constexpr std::string_view kClassLiveActivityChannel = "com.plannora.class_live_activity";

// false for "light", true for "dark", otherwise (for example "system") whether the app theme
// is "dark".
bool liveActivityIsDark(std::string_view appearance, std::string_view appTheme);

std::optional<boost::json::object> buildClassLiveActivityPayload(const CurrentClassSnapshot& snapshot,
                                                                 const WidgetSettingsModel& settings,
                                                                 std::string_view appTheme, const DateTime& now);

class ClassLiveActivityService {
 public:
  struct Deps {
    ChannelInvoker channel;                        // none: every call is a no-op
    std::shared_ptr<AppGroupStore> appGroup;       // "_theme"; none reads as "light"
    std::function<WidgetSettingsModel()> loadSettings;  // none: the defaults
  };
  explicit ClassLiveActivityService(Deps deps) : deps_(std::move(deps)) {}

  Task<void> sync(CurrentClassSnapshot snapshot);
  Task<void> end();
  Task<void> applySettings(SharedWidgetSettingsModel shared, std::optional<std::string> appTheme = std::nullopt);

  // The app theme the widgets were last given ("_theme"), "light" when none.
  std::string storedAppTheme() const;

 private:
  Task<void> invoke(std::string method, boost::json::value arguments);

  Deps deps_;
};

}  // namespace plannora
