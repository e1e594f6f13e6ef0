/*
 * Keeps the device's zone in the preferences and in the process's local zone, and lets a caller
 * wait for a refresh that is under way. initializeTimeZones() publishes its Refresh before it
 * first waits, so getCurrentTimeZoneAwaitingRefresh() can queue a callback on it. The waiter then
 * reads the preferences whichever way the wait ended, so a failed or slow refresh yields the
 * stored zone.
 */
#include "lib/app/time_zone_service_impl.h"

#include <chrono>
#include <cstdlib>

#include "lib/network/one_shot.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/core/time_zone.h"

namespace plannora {

Task<std::string> TimeZoneServiceImpl::systemZone() {
  if (const char* tz = std::getenv("TZ"); tz && *tz) {
    std::string name = tz[0] == ':' ? tz + 1 : tz;
    co_return name;
  }
  co_return localTimeZoneId();
}

void TimeZoneServiceImpl::Refresh::complete() {
  done = true;
  // The list is moved out before the calls, so a callback that touches onDone cannot disturb the
  // loop.
  auto callbacks = std::move(onDone);
  for (auto& callback : callbacks) callback();
}

Task<void> TimeZoneServiceImpl::initializeTimeZones() {
  // The service is an app-wide singleton; `self` keeps it for the refresh all the same.
  const auto self = shared_from_this();
  auto refresh = std::make_shared<Refresh>();
  pendingRefresh_ = refresh;
  try {
    Task<std::string> reading = deviceZone_();
    std::string zone = co_await std::move(reading);
    preferences_->setLocalTimeZone(zone);
    try {
      setLocalTimeZone(zone);
    } catch (const std::exception& e) {
      log::debug("Error setting local time zone location: {}", e.what());
    }
    log::debug("Time zones initialized successfully");
  } catch (const std::exception& e) {
    log::debug("Error initializing time zones: {}", e.what());
  }
  // A later refresh may have replaced this one during the wait; its entry must stay, or new
  // waiters would not find it.
  if (pendingRefresh_ == refresh) pendingRefresh_.reset();
  refresh->complete();
}

std::string TimeZoneServiceImpl::getCurrentTimeZone() {
  try {
    return preferences_->getLocalTimeZone();
  } catch (const std::exception& e) {
    log::debug("getCurrentTimeZone: {}", e.what());
    return "UTC";
  }
}

Task<std::string> TimeZoneServiceImpl::getCurrentTimeZoneAwaitingRefresh() {
  const auto self = shared_from_this();
  if (std::shared_ptr<Refresh> refresh = pendingRefresh_; refresh && !refresh->done) {
    // Whichever comes first ends the wait: the refresh, or 2 seconds on the clock.
    auto ended = std::make_shared<OneShot<bool>>();
    refresh->onDone.push_back([weak = std::weak_ptr<OneShot<bool>>(ended)] {
      if (auto e = weak.lock()) e->set(true);
    });
    const TimerId timer = clock().schedule(std::chrono::seconds(2), [ended] { ended->set(false); });
    Task<bool> waiting = ended->wait();
    co_await std::move(waiting);
    clock().cancel(timer);
  }
  co_return getCurrentTimeZone();
}

}  // namespace plannora
