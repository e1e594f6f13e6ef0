#pragma once
// AnalyticsGlobalProperties: the properties every analytics event carries besides its own: the
// app and device (read once per run), the acquisition tags, the time zone, the country and
// theme of the settings, online or offline, this run's session id, and the days since install
// and since sign-up (left out for a guest or a user without a sign-up date).
//
// Lifetime: app-wide, owned by the analytics service. Threading: the loop.
//
// Example:
//   boost::json::object globals = co_await properties.build();
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <boost/json/object.hpp>

#include "lib/managers/acquisition_tracker.h"
#include "lib/model/core/app_notifiers.h"
#include "lib/model/records/user_model.h"
#include "lib/services/shared_preference_service.h"
#include "platform/core/task.h"
#include "platform/core/value_notifier.h"

namespace plannora {

class AnalyticsGlobalProperties {
 public:
  struct Deps {
    std::shared_ptr<ValueNotifier<bool>> online;
    std::shared_ptr<SettingsDataNotifier> settings;
    // The locally stored user; the empty user when there is none.
    std::function<Task<UserModel>()> localUser;
    std::shared_ptr<ISharedPreferenceService> preferences;
    // "platform", "app_version", "build_number", "os_version", "device_model", "locale".
    std::function<boost::json::object()> staticProperties;
    std::shared_ptr<IAcquisitionTracker> tracker;
    // The time-zone name start-up stored ("" before it did).
    std::function<std::string()> timeZoneName;
  };

  explicit AnalyticsGlobalProperties(Deps deps);

  Task<boost::json::object> build();
  const std::string& sessionId() const { return sessionId_; }

 private:
  Deps deps_;
  std::string sessionId_;
  std::optional<boost::json::object> static_;
};

}  // namespace plannora
