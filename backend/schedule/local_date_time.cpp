/*
 * Converts between ISO text, wall-clock values and instants. Text is read by position into
 * calendar fields; if it carries an offset, it passes through UTC milliseconds and comes back as
 * wall time of the requested zone. Conversions to a zone go through wallTimeAt, which takes the
 * offset from ICU zones held in a cache shared by all threads under a mutex.
 */
#include "backend/schedule/local_date_time.h"

#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <array>
#include <charconv>
#include <cstdio>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace plannora {

using namespace std::chrono;

namespace {

constexpr std::int64_t kDayMillis = 86'400'000;
constexpr int kMaxOffsetMinutes = 18 * 60;

// Checks the bounds and each character first, because from_chars alone would accept a minus sign
// or stop early at a non-digit. On failure `out` keeps its value.
bool readInt(std::string_view s, std::size_t pos, std::size_t len, int& out) {
  if (pos + len > s.size()) return false;
  for (std::size_t i = pos; i < pos + len; ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  std::from_chars(s.data() + pos, s.data() + pos + len, out);
  return true;
}

// ICU zones are created once per id and kept; getOffset is const and safe to share. Only the
// zone database's own ids are kept (a bounded set, aliases included): an unknown or made-up
// id is never cached, so what one caller sends cannot crowd out a real zone for the others.
const icu::TimeZone* zoneFor(std::string_view id) {
  static std::mutex mutex;
  static std::unordered_map<std::string, std::unique_ptr<icu::TimeZone>> cache;
  std::string key(id);
  {
    std::lock_guard lock(mutex);
    // The raw pointer stays valid after the lock is released: entries are never erased, and a
    // rehash moves the unique_ptr but not the zone it owns.
    if (auto it = cache.find(key); it != cache.end()) return it->second.get();
  }
  const icu::UnicodeString unicodeId = icu::UnicodeString::fromUTF8(icu::StringPiece(key.c_str()));
  icu::UnicodeString canonical;
  UBool isSystemId = false;
  UErrorCode status = U_ZERO_ERROR;
  icu::TimeZone::getCanonicalID(unicodeId, canonical, isSystemId, status);
  // Custom ids such as "GMT+05:00" can be built by ICU but are not system ids, so they end here.
  if (U_FAILURE(status) || !isSystemId) return nullptr;
  std::unique_ptr<icu::TimeZone> tz(icu::TimeZone::createTimeZone(unicodeId));
  if (!tz || *tz == icu::TimeZone::getUnknown()) return nullptr;
  std::lock_guard lock(mutex);
  // The lock was free during the ICU lookup, so another thread may have added the same id.
  // try_emplace then keeps the first zone, whose pointer may already be in use, and this one is
  // discarded.
  return cache.try_emplace(key, std::move(tz)).first->second.get();
}

std::int64_t offsetMillis(std::int64_t utcMillis, std::string_view zone) {
  const icu::TimeZone* tz = zoneFor(zone);
  // An unknown zone counts as offset 0, so the caller gets UTC wall time and no error.
  if (!tz) return 0;
  int32_t raw = 0, dst = 0;
  UErrorCode status = U_ZERO_ERROR;
  tz->getOffset(static_cast<UDate>(utcMillis), false, raw, dst, status);
  return U_SUCCESS(status) ? raw + dst : 0;
}

LocalDateTime fromMillis(std::int64_t localMillis) {
  std::int64_t days = localMillis / kDayMillis;
  std::int64_t rest = localMillis % kDayMillis;
  // Division truncates toward zero, so times before 1970 need a step back: -1 gives day 0 and rest
  // -1, which becomes day -1 and 86,399,999, the last millisecond of 1969-12-31.
  if (rest < 0) {
    rest += kDayMillis;
    --days;
  }
  return {sys_days{std::chrono::days{days}}, rest};
}

std::int64_t toMillis(const LocalDateTime& t) {
  return static_cast<std::int64_t>(t.date.time_since_epoch().count()) * kDayMillis + t.millisOfDay;
}

}  // namespace

LocalDateTime LocalDateTime::of(int y, int m, int d, int hh, int mm, int ss, int ms) {
  // Normalises overflowing months and days like a calendar does (day 0 = last of previous month).
  year_month ym = year{y} / month{1} + months{m - 1};
  sys_days first = sys_days{ym / day{1}};
  // Only the date rolls over; the time parts are summed as given, so callers must keep them in
  // range for millisOfDay to stay below one day.
  return {first + std::chrono::days{d - 1},
          ((static_cast<std::int64_t>(hh) * 60 + mm) * 60 + ss) * 1000 + ms};
}

int LocalDateTime::weekday() const {
  return static_cast<int>(std::chrono::weekday{date}.iso_encoding());
}

std::string LocalDateTime::toIso() const {
  const auto d = ymd();
  const std::int64_t ms = millisOfDay;
  char buf[40];
  // Fixed-width fields make the text of four-digit years sort in time order.
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02d.%03d", static_cast<int>(d.year()),
                static_cast<unsigned>(d.month()), static_cast<unsigned>(d.day()),
                static_cast<int>(ms / 3'600'000), static_cast<int>(ms / 60'000 % 60),
                static_cast<int>(ms / 1000 % 60), static_cast<int>(ms % 1000));
  return buf;
}

std::optional<LocalDateTime> parseLocalDateTime(std::string_view s, std::string_view zone) {
  int y, mo, d, h = 0, mi = 0, sec = 0, ms = 0;
  if (s.size() < 10 || !readInt(s, 0, 4, y) || s[4] != '-' || !readInt(s, 5, 2, mo) || s[7] != '-' ||
      !readInt(s, 8, 2, d))
    return std::nullopt;
  if (mo < 1 || mo > 12 || d < 1) return std::nullopt;
  // Without this check LocalDateTime::of would quietly roll 2025-02-30 over to March 2.
  if (year_month_day{year{y} / month{static_cast<unsigned>(mo)} / day{static_cast<unsigned>(d)}}.ok() == false)
    return std::nullopt;
  std::size_t pos = 10;
  std::optional<int> offsetMinutes;
  if (pos < s.size()) {
    if (s[pos] != 'T' && s[pos] != ' ') return std::nullopt;
    ++pos;
    if (!readInt(s, pos, 2, h) || pos + 2 >= s.size() || s[pos + 2] != ':' || !readInt(s, pos + 3, 2, mi))
      return std::nullopt;
    pos += 5;
    if (pos < s.size() && s[pos] == ':') {
      if (!readInt(s, pos + 1, 2, sec)) return std::nullopt;
      pos += 3;
      if (pos < s.size() && (s[pos] == '.' || s[pos] == ',')) {
        ++pos;
        std::size_t digits = 0;
        int value = 0;
        while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
          // Digits past the third are dropped, not rounded, and stay out of `value` so that a long
          // fraction can't overflow it.
          if (digits < 3) value = value * 10 + (s[pos] - '0');
          ++digits;
          ++pos;
        }
        if (digits == 0) return std::nullopt;
        // Pads a short fraction to milliseconds: ".5" goes from 5 to 50 to 500.
        for (std::size_t k = digits; k < 3; ++k) value *= 10;
        ms = value;
      }
    }
    if (h > 23 || mi > 59 || sec > 59) return std::nullopt;
    if (pos < s.size()) {
      if (s[pos] == 'Z' && pos + 1 == s.size()) {
        offsetMinutes = 0;
      } else if ((s[pos] == '+' || s[pos] == '-') ) {
        int oh = 0, om = 0;
        if (!readInt(s, pos + 1, 2, oh)) return std::nullopt;
        std::size_t next = pos + 3;
        // The colon and the minutes are optional, so "+01", "+0100" and "+01:00" mean the same.
        if (next < s.size() && s[next] == ':') ++next;
        if (next < s.size()) {
          if (!readInt(s, next, 2, om) || next + 2 != s.size()) return std::nullopt;
        }
        // Real offsets lie within ±18:00; anything past that is a typo that would move the time by days.
        if (om > 59 || oh * 60 + om > kMaxOffsetMinutes) return std::nullopt;
        offsetMinutes = (s[pos] == '-' ? -1 : 1) * (oh * 60 + om);
      } else {
        return std::nullopt;
      }
    }
  }
  LocalDateTime wall = LocalDateTime::of(y, mo, d, h, mi, sec, ms);
  // Text without a zone is already wall time, and `zone` plays no part.
  if (!offsetMinutes) return wall;
  // For 2025-03-10T09:00+01:00 this subtracts 60 minutes, giving 08:00 UTC, which is 04:00 in New
  // York.
  const std::int64_t utcMillis = toMillis(wall) - static_cast<std::int64_t>(*offsetMinutes) * 60'000;
  return wallTimeAt(utcMillis * 1000, zone);
}

LocalDateTime wallTimeAt(std::int64_t micros, std::string_view zone) {
  // Rounds down on both sides of the epoch: -1 µs becomes -1 ms, where plain division would give 0
  // and move the instant forward.
  std::int64_t utcMillis = micros >= 0 ? micros / 1000 : -((-micros + 999) / 1000);
  return fromMillis(utcMillis + offsetMillis(utcMillis, zone));
}

bool isKnownTimeZone(std::string_view zone) {
  // The length limit turns away overlong ids before zoneFor copies them and asks ICU.
  return !zone.empty() && zone.size() < 64 && zoneFor(zone) != nullptr;
}

std::string utcIso(std::int64_t micros) {
  return wallTimeAt(micros, "UTC").toIso() + "Z";
}

std::optional<std::int64_t> parseInstant(std::string_view text) {
  auto wall = parseLocalDateTime(text, "UTC");
  if (!wall) return std::nullopt;
  // Parsing with "UTC" makes the wall time equal the instant, so no offset is left to remove. The
  // result has millisecond precision.
  return toMillis(*wall) * 1000;
}

const char* weekdayCode(int weekday) {
  // Slot 0 is a filler that lets ISO weekday numbers index the array directly.
  static constexpr std::array<const char*, 8> codes{"", "MON", "TUE", "WED", "THU", "FRI", "SAT", "SUN"};
  return weekday >= 1 && weekday <= 7 ? codes[static_cast<std::size_t>(weekday)] : "";
}

int weekdayFromCode(std::string_view code) {
  // Starts at 1 because weekdayCode(0) is empty. The match is exact, so "mon" gives 0.
  for (int i = 1; i <= 7; ++i)
    if (code == weekdayCode(i)) return i;
  return 0;
}

}  // namespace plannora
