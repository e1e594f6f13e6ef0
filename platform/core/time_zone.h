#pragma once
// The process-wide local time zone that local DateTime values are read in (ICU TimeZone).
// It defaults to the TZ environment variable, else the system zone. Tests pin a zone with
// setLocalTimeZone("Europe/London") so their results do not depend on the machine.
//
// Threading: set it at start-up or in a test's set-up, before other threads read local
// values; reading is safe from any thread.
#include <cstdint>
#include <string>
#include <string_view>

namespace plannora {

// Throws std::invalid_argument for an id ICU does not know.
void setLocalTimeZone(std::string_view ianaId);
std::string localTimeZoneId();

namespace tz {
// Offset of the local zone from UTC at the given instant, in microseconds.
std::int64_t localOffsetMicros(std::int64_t utcMicros);
// The instant of a local wall time given as microseconds since the epoch as if it were UTC.
// A wall time in a daylight-saving gap maps forward; one in an overlap takes the earlier instant.
std::int64_t localWallToUtcMicros(std::int64_t wallMicros);
// The local zone's short English name at the instant as ICU gives it ("EST", "EDT", "GMT",
// "GMT+1").
std::string localZoneName(std::int64_t utcMicros);
}  // namespace tz

}  // namespace plannora
