/*
 * Keeps one ICU time zone for the process and converts between UTC and local wall time with it.
 * The zone is detected from the host on first use unless setLocalTimeZone() has put one in place.
 * Readers copy the shared_ptr under the mutex and call ICU after releasing it, so a replacement
 * never frees a zone that is in use. Callers pass microseconds while ICU counts milliseconds, so
 * instants are floored on the way in and offsets scaled on the way out.
 */
#include "platform/core/time_zone.h"
#include "platform/core/time_zone_icu.h"

#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>

#include <unicode/basictz.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

namespace plannora {
namespace {

constexpr std::int64_t kMicrosPerMilli = 1000;

// C++ division truncates toward zero, which would move instants before the epoch forward. For -1 /
// 1000 the quotient is 0 with a remainder, and the signs differ, so the result is -1; -1000 / 1000
// divides evenly and stays -1.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

struct LocalZone {
  std::mutex mutex;
  std::shared_ptr<const icu::TimeZone> zone;
};

LocalZone& localZoneState() {
  static LocalZone state;
  return state;
}

// An undetectable host zone becomes UTC, so callers get a zone with a usable id.
std::shared_ptr<const icu::TimeZone> hostZone() {
  std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::detectHostTimeZone());
  if (!zone || *zone == icu::TimeZone::getUnknown()) {
    zone.reset(icu::TimeZone::createTimeZone("UTC"));
  }
  return std::shared_ptr<const icu::TimeZone>(std::move(zone));
}

// The zone object is never mutated after publication; ICU's const methods are thread-safe.
std::shared_ptr<const icu::TimeZone> currentZone() {
  auto& state = localZoneState();
  std::lock_guard lock(state.mutex);
  if (!state.zone) state.zone = hostZone();
  return state.zone;
}

}  // namespace

void setLocalTimeZone(std::string_view ianaId) {
  // A string_view need not be null-terminated, so its length is passed along.
  icu::UnicodeString id = icu::UnicodeString::fromUTF8(icu::StringPiece(ianaId.data(), static_cast<int32_t>(ianaId.size())));
  std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(id));
  // ICU answers an unrecognised id with its "unknown" zone, not with null, hence the comparison.
  // Throwing before the lock leaves the current zone in place.
  if (ianaId.empty() || !zone || *zone == icu::TimeZone::getUnknown()) {
    throw std::invalid_argument("unknown time zone: " + std::string(ianaId));
  }
  auto& state = localZoneState();
  std::lock_guard lock(state.mutex);
  state.zone = std::shared_ptr<const icu::TimeZone>(std::move(zone));
}

std::string localTimeZoneId() {
  icu::UnicodeString id;
  currentZone()->getID(id);
  std::string out;
  id.toUTF8String(out);
  return out;
}

namespace {

// The zone's raw and daylight offsets (ms) at a UTC instant; nullopt when ICU fails.
struct ZoneOffsets {
  int32_t raw = 0;
  int32_t dst = 0;
};
std::optional<ZoneOffsets> offsetsAt(const icu::TimeZone& zone, std::int64_t utcMicros) {
  UErrorCode status = U_ZERO_ERROR;
  ZoneOffsets o;
  zone.getOffset(static_cast<UDate>(floorDiv(utcMicros, kMicrosPerMilli)), false, o.raw, o.dst, status);
  if (U_FAILURE(status)) return std::nullopt;
  return o;
}

}  // namespace

namespace tz {

std::shared_ptr<const icu::TimeZone> localZone() { return currentZone(); }

std::int64_t localOffsetMicros(std::int64_t utcMicros) {
  const auto o = offsetsAt(*currentZone(), utcMicros);
  if (!o) return 0;
  // Widened before scaling: one hour is 3,600,000 ms, and times 1000 that no longer fits in 32
  // bits.
  return (static_cast<std::int64_t>(o->raw) + o->dst) * kMicrosPerMilli;
}

std::int64_t localWallToUtcMicros(std::int64_t wallMicros) {
  auto zone = currentZone();
  UErrorCode status = U_ZERO_ERROR;
  int32_t raw = 0;
  int32_t dst = 0;
  auto wallMillis = static_cast<UDate>(floorDiv(wallMicros, kMicrosPerMilli));
  // Only BasicTimeZone lets the caller choose how gaps and overlaps resolve; other zones use the
  // plain local lookup.
  if (auto* basic = dynamic_cast<const icu::BasicTimeZone*>(zone.get())) {
    // Former offset in both cases: a gap maps forward, an overlap takes the earlier instant.
    basic->getOffsetFromLocal(wallMillis, UCAL_TZ_LOCAL_FORMER, UCAL_TZ_LOCAL_FORMER, raw, dst, status);
  } else {
    zone->getOffset(wallMillis, true, raw, dst, status);
  }
  if (U_FAILURE(status)) return wallMicros;
  // Subtracts from the unfloored input, so digits below a millisecond survive. In London, 01:30 in
  // the spring gap uses the former offset 0 and gives 01:30 UTC, shown as 02:30; 01:30 in the
  // autumn overlap uses +1 h and gives 00:30 UTC.
  return wallMicros - (static_cast<std::int64_t>(raw) + dst) * kMicrosPerMilli;
}

std::string localZoneName(std::int64_t utcMicros) {
  auto zone = currentZone();
  // If ICU fails, the zero offsets select the standard-time name.
  const bool daylight = offsetsAt(*zone, utcMicros).value_or(ZoneOffsets{}).dst != 0;
  icu::UnicodeString name;
  zone->getDisplayName(daylight, icu::TimeZone::SHORT, icu::Locale("en"), name);
  std::string out;
  name.toUTF8String(out);
  return out;
}

}  // namespace tz
}  // namespace plannora
