/*
 * Turns a snapshot of the day's classes into messages on the host's channel. sync loads the widget
 * settings and the stored app theme, lets buildClassLiveActivityPayload pick the class in progress
 * and sends that or null, while applySettings and end work without a snapshot. The three calls
 * share invoke, which drops them when there is no channel and logs what the channel throws.
 * Nothing is remembered between calls, so settings and theme are read afresh for each sync.
 */
#include "lib/features/home/services/class_live_activity_service.h"

#include "lib/features/home/services/widget_snapshot_format.h"
#include "platform/core/log.h"

namespace plannora {

namespace {

// Only values parsed as UTC are shifted; others are taken as local already. Unreadable text stays
// empty, which lets the caller skip the item.
std::optional<DateTime> localTime(const std::string& text) {
  std::optional<DateTime> parsed = DateTime::tryParse(text);
  if (parsed && parsed->isUtc()) return parsed->toLocal();
  return parsed;
}

}  // namespace

bool liveActivityIsDark(std::string_view appearance, std::string_view appTheme) {
  if (appearance == "light") return false;
  if (appearance == "dark") return true;
  return appTheme == "dark";
}

std::optional<boost::json::object> buildClassLiveActivityPayload(const CurrentClassSnapshot& snapshot,
                                                                 const WidgetSettingsModel& settings,
                                                                 std::string_view appTheme, const DateTime& now) {
  const SharedWidgetSettingsModel& shared = settings.shared;
  if (!shared.liveActivityDuringClass) return std::nullopt;
  for (const CurrentClassItem& item : snapshot.items) {
    const std::optional<DateTime> start = localTime(item.startTime);
    const std::optional<DateTime> end = localTime(item.endTime);
    if (!start || !end) continue;
    // The end is exclusive: at 10:00 a class from 09:00 to 10:00 is over, and the search goes on
    // to one running 09:30 to 10:30. The first match in snapshot order wins.
    if (now < *start || !(now < *end)) continue;
    return boost::json::object{
        {"id", item.id},
        {"subjectName", item.subjectName},
        {"subjectColorHex", widgetAccentHex(item.subjectColorHex, shared.tintToSubjectColour)},
        {"room", settings.currentClass.showRoom ? item.room : std::string()},
        {"teacher", settings.currentClass.showTeacher ? item.teacher : std::string()},
        {"startEpochMs", start->millisecondsSinceEpoch()},
        {"endEpochMs", end->millisecondsSinceEpoch()},
        {"startLabel", formatWidgetTime(start, shared.timeFormat)},
        {"endLabel", formatWidgetTime(end, shared.timeFormat)},
        {"hideDetails", shared.hideDetailsOnLockScreen},
        {"isDark", liveActivityIsDark(shared.appearance, appTheme)}};
  }
  return std::nullopt;
}

std::string ClassLiveActivityService::storedAppTheme() const {
  if (!deps_.appGroup) return "light";
  auto theme = deps_.appGroup->getString("_theme");
  // A failed read, an absent value and an empty one all count as light. The order matters, because
  // each check unwraps what the one before it has tested.
  if (!theme || !*theme || (*theme)->empty()) return "light";
  return **theme;
}

Task<void> ClassLiveActivityService::invoke(std::string method, boost::json::value arguments) {
  if (!deps_.channel) co_return;
  try {
    // method is passed as a copy because the catch block still logs it. Starting the call inside
    // the try also covers a channel that throws before it returns a task.
    auto call = deps_.channel(std::string(kClassLiveActivityChannel), method, std::move(arguments));
    co_await std::move(call);
  } catch (const std::exception& e) {
    log::debug("ClassLiveActivityService :: {} failed: {}", method, e.what());
  }
}

Task<void> ClassLiveActivityService::sync(CurrentClassSnapshot snapshot) {
  const WidgetSettingsModel settings = deps_.loadSettings ? deps_.loadSettings() : WidgetSettingsModel::initial;
  std::optional<boost::json::object> payload =
      buildClassLiveActivityPayload(snapshot, settings, storedAppTheme(), DateTime::now());
  std::string method = "sync";
  // Stays null when no class is in progress or the feature is off, which tells the host that
  // nothing should run.
  boost::json::value arguments = nullptr;
  if (payload) arguments = std::move(*payload);
  co_await invoke(std::move(method), std::move(arguments));
}

Task<void> ClassLiveActivityService::end() {
  std::string method = "end";
  boost::json::value arguments = nullptr;
  co_await invoke(std::move(method), std::move(arguments));
}

Task<void> ClassLiveActivityService::applySettings(SharedWidgetSettingsModel shared, std::optional<std::string> appTheme) {
  // A theme given by the caller wins over the stored one, which may not have been updated yet.
  const std::string theme = appTheme ? *appTheme : storedAppTheme();
  boost::json::object arguments;
  arguments["enabled"] = shared.liveActivityDuringClass;
  arguments["hideDetails"] = shared.hideDetailsOnLockScreen;
  arguments["isDark"] = liveActivityIsDark(shared.appearance, theme);
  std::string method = "applySettings";
  boost::json::value argumentsValue = std::move(arguments);
  co_await invoke(std::move(method), std::move(argumentsValue));
}

}  // namespace plannora
