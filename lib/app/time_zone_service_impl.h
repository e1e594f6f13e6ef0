#pragma once
// TimeZoneServiceImpl: the device's IANA zone as the app last read it, kept in the preferences
// ("____local_time_zone_key___") and set as the process's local zone, so local date-times and
// the "Time-Zone" request header agree.
//
// initializeTimeZones() reads the device zone, stores it, and sets it as the local zone; a
// zone the time-zone database does not know leaves the previous local zone in place. Two
// refreshes may overlap (start-up and an early resume): each owns its completion, and a
// waiter in getCurrentTimeZoneAwaitingRefresh() waits for the latest one, at most 2 seconds.
//
// Lifetime: an app-wide singleton. Threading: the loop.
//
// Example:
//   auto zones = std::make_shared<TimeZoneServiceImpl>(preferences, TimeZoneServiceImpl::systemZone);
//   co_await zones->initializeTimeZones();
//   zones->getCurrentTimeZone();   // "Europe/Berlin"
#include <functional>
#include <memory>
#include <string>

#include <vector>

#include "lib/services/shared_preference_service.h"
#include "lib/services/time_zone_service.h"

namespace plannora {

class TimeZoneServiceImpl final : public ITimeZoneService, public std::enable_shared_from_this<TimeZoneServiceImpl> {
 public:
  // Reads the device's zone name (may throw, may never answer).
  using DeviceZoneReader = std::function<Task<std::string>()>;

  TimeZoneServiceImpl(std::shared_ptr<ISharedPreferenceService> preferences, DeviceZoneReader deviceZone)
      : preferences_(std::move(preferences)), deviceZone_(std::move(deviceZone)) {}

  Task<void> initializeTimeZones() override;
  std::string getCurrentTimeZone() override;
  Task<std::string> getCurrentTimeZoneAwaitingRefresh() override;

  // The host's zone: $TZ when it names a zone, else the system's zone as ICU reports it.
  static Task<std::string> systemZone();

 private:
  // One refresh's completion: callbacks, not waiting coroutines, so a refresh that never ends
  // holds no waiter (a waiter's own time-out ends its wait).
  struct Refresh {
    bool done = false;
    std::vector<std::function<void()>> onDone;
    void complete();
  };

  std::shared_ptr<ISharedPreferenceService> preferences_;
  DeviceZoneReader deviceZone_;
  std::shared_ptr<Refresh> pendingRefresh_;
};

}  // namespace plannora
