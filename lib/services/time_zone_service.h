#pragma once
// ITimeZoneService: the device's IANA time zone as the app last read it. The request headers
// take the zone from getCurrentTimeZoneAwaitingRefresh(), so a request sent right after the app
// returns to the foreground carries the fresh zone. The implementation (TimeZoneServiceImpl,
// over the preference service) belongs to the application shell.
//
// Threading: the loop.
#include <string>

#include "platform/core/task.h"

namespace plannora {

class ITimeZoneService {
 public:
  virtual ~ITimeZoneService() = default;
  virtual Task<void> initializeTimeZones() = 0;
  // The stored zone name ("" when none was ever stored).
  virtual std::string getCurrentTimeZone() = 0;
  // Waits (at most about 2 seconds) for a refresh that is running, then getCurrentTimeZone().
  virtual Task<std::string> getCurrentTimeZoneAwaitingRefresh() = 0;
};

}  // namespace plannora
