#include "platform/core/date_format.h"

#include <map>
#include <mutex>
#include <stdexcept>

#include <unicode/dtptngen.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include "platform/core/time_zone_icu.h"

namespace plannora {

struct DateFormat::Impl {
  std::mutex mutex;  // ICU formatters are not safe for concurrent use.
  std::unique_ptr<icu::SimpleDateFormat> format;
  std::shared_ptr<const icu::TimeZone> zone;  // the zone `format` currently uses
  bool zoneIsUtc = false;

  // Points the formatter at UTC or at the current local zone.
  void useZone(bool utc) {
    if (utc) {
      if (!zoneIsUtc) format->setTimeZone(*icu::TimeZone::getGMT());
      zoneIsUtc = true;
      zone.reset();
      return;
    }
    auto local = tz::localZone();
    if (zoneIsUtc || local != zone) {
      format->setTimeZone(*local);
      zone = std::move(local);
      zoneIsUtc = false;
    }
  }
};

namespace {

icu::UnicodeString fromUtf8(std::string_view s) {
  return icu::UnicodeString::fromUTF8(icu::StringPiece(s.data(), static_cast<int32_t>(s.size())));
}

std::string toUtf8(const icu::UnicodeString& s) {
  std::string out;
  s.toUTF8String(out);
  return out;
}

}  // namespace

// Making an ICU formatter loads the locale's names and parses the pattern; screens and widgets
// make the same few formats for every date they show. Each use sets the zone it needs, so one
// formatter serves every format of its pattern and locale.
std::shared_ptr<DateFormat::Impl> DateFormat::formatterFor(const std::string& pattern, const std::string& locale) {
  static constexpr std::size_t kMaxKept = 256;  // patterns are the code's own; this is a guard
  static std::mutex mutex;
  static auto* kept = new std::map<std::pair<std::string, std::string>, std::shared_ptr<Impl>>();  // to the end
  {
    std::lock_guard lock(mutex);
    if (auto it = kept->find({pattern, locale}); it != kept->end()) return it->second;
  }
  auto impl = std::make_shared<Impl>();
  UErrorCode status = U_ZERO_ERROR;
  impl->format = std::make_unique<icu::SimpleDateFormat>(fromUtf8(pattern), icu::Locale(locale.c_str()), status);
  if (U_FAILURE(status)) {
    throw std::invalid_argument("bad date pattern \"" + pattern + "\": " + u_errorName(status));
  }
  impl->format->setLenient(false);
  std::lock_guard lock(mutex);
  if (kept->size() < kMaxKept) return kept->try_emplace({pattern, locale}, std::move(impl)).first->second;
  return impl;
}

DateFormat::DateFormat(std::string pattern, std::string locale)
    : pattern_(std::move(pattern)), locale_(std::move(locale)), impl_(formatterFor(pattern_, locale_)) {}

DateFormat DateFormat::fromSkeleton(std::string_view skeleton, std::string locale) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::DateTimePatternGenerator> generator(
      icu::DateTimePatternGenerator::createInstance(icu::Locale(locale.c_str()), status));
  icu::UnicodeString best;
  if (U_SUCCESS(status)) best = generator->getBestPattern(fromUtf8(skeleton), status);
  if (U_FAILURE(status)) {
    throw std::invalid_argument("bad date skeleton \"" + std::string(skeleton) + "\": " + u_errorName(status));
  }
  // Recent CLDR data puts a narrow no-break space before "AM"/"PM" and thin spaces in ranges;
  // our texts use a plain space ("2:32 PM").
  best.findAndReplace(icu::UnicodeString(static_cast<UChar>(0x202F)), icu::UnicodeString(u' '));
  best.findAndReplace(icu::UnicodeString(static_cast<UChar>(0x2009)), icu::UnicodeString(u' '));
  return DateFormat(toUtf8(best), std::move(locale));
}

std::string DateFormat::format(const DateTime& value) const {
  std::lock_guard lock(impl_->mutex);
  impl_->useZone(value.isUtc());
  icu::UnicodeString out;
  impl_->format->format(static_cast<UDate>(value.millisecondsSinceEpoch()), out);
  return toUtf8(out);
}

std::optional<DateTime> DateFormat::parse(std::string_view text) const {
  std::lock_guard lock(impl_->mutex);
  impl_->useZone(false);
  const icu::UnicodeString input = fromUtf8(text);
  icu::ParsePosition position(0);
  const UDate date = impl_->format->parse(input, position);
  if (position.getErrorIndex() >= 0 || position.getIndex() != input.length()) return std::nullopt;
  return DateTime::fromMillisecondsSinceEpoch(static_cast<std::int64_t>(date), false);
}

}  // namespace plannora
