#pragma once
// Test helper: pins the local time zone for one test and restores the previous one after.
#include <string>
#include <string_view>

#include "platform/core/time_zone.h"

namespace plannora {

class ZonePin {
 public:
  explicit ZonePin(std::string_view zone) : previous_(localTimeZoneId()) { setLocalTimeZone(zone); }
  ~ZonePin() { setLocalTimeZone(previous_); }
  ZonePin(const ZonePin&) = delete;
  ZonePin& operator=(const ZonePin&) = delete;

 private:
  std::string previous_;
};

}  // namespace plannora
