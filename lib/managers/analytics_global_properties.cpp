/*
 * Gathers the properties shared by analytics events into a new JSON object on each build(). The
 * static part is read on the first call, cached and copied; the remaining sources are read again
 * each time and laid over it in order, so a later one replaces an equal key. A missing dependency
 * gives a default or leaves its key out.
 */
#include "lib/managers/analytics_global_properties.h"

#include <random>

#include "platform/core/date_time.h"

namespace plannora {

namespace {

std::string newSessionId() {
  std::random_device device;
  std::uniform_int_distribution<int> digit(0, 15);
  std::string id;
  for (int i = 0; i < 8; ++i) id.push_back("0123456789abcdef"[digit(device)]);
  return id;
}

// Integer division drops the unfinished day, so 47 hours give 1. The 64-bit operand keeps the
// microseconds in a day, 86,400,000,000, from overflowing int.
std::int64_t wholeDaysSince(const DateTime& from) {
  return DateTime::now().difference(from).count() / (std::int64_t{86'400} * 1'000'000);
}

}  // namespace

AnalyticsGlobalProperties::AnalyticsGlobalProperties(Deps deps) : deps_(std::move(deps)), sessionId_(newSessionId()) {}

Task<boost::json::object> AnalyticsGlobalProperties::build() {
  if (!static_) static_ = deps_.staticProperties ? deps_.staticProperties() : boost::json::object{};
  boost::json::object properties = *static_;
  if (deps_.tracker)
    for (const auto& [key, value] : deps_.tracker->eventProperties()) properties[key] = value;
  properties["timezone"] = deps_.timeZoneName ? deps_.timeZoneName() : "";
  const GlobalSettingsData settings = deps_.settings ? deps_.settings->value() : GlobalSettingsData{};
  properties["country"] = settings.country.key;
  properties["theme"] = settings.darkMode.value == ThemeModeEnum::on ? "dark" : "light";
  properties["connectivity"] = !deps_.online || deps_.online->value() ? "online" : "offline";
  properties["session_id"] = sessionId_;
  if (deps_.preferences) properties["days_since_install"] = wholeDaysSince(deps_.preferences->getOrCreateFirstLaunchDate());
  UserModel user = deps_.localUser ? co_await deps_.localUser() : UserModel::empty;
  if (auto created = DateTime::tryParse(user.createdAt)) properties["days_since_signup"] = wholeDaysSince(*created);
  co_return properties;
}

}  // namespace plannora
