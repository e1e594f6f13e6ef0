/*
 * Turns date and clock texts into DateTime values, and DateTime values into short display texts.
 * Reading goes in two steps: small helpers check the shape and the ranges of a text, and DateTime
 * sees only what passed them. The interval functions work on microsecond differences and clamp
 * their results, so a moment before the start or after the end needs no special care from callers.
 * No state is kept between calls.
 */
#include "widgets/common/widget_time.h"

#include <algorithm>
#include <cctype>
#include <fmt/format.h>

#include "platform/core/date_format.h"

namespace plannora::widgets {
namespace {

bool digitsAt(std::string_view s, std::size_t from, std::size_t count) {
  // The bounds test comes first, so a caller may ask past the end and simply gets false.
  if (from + count > s.size()) return false;
  for (std::size_t i = from; i < from + count; ++i)
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
  return true;
}

// "yyyy-MM-ddTHH:mm:ss": the common head of every accepted form.
bool hasDateTimeHead(std::string_view s) {
  // The size test has to stand before the direct indexing: s[16] is read only once 19 characters
  // are known to be there.
  return digitsAt(s, 0, 4) && s.size() >= 19 && s[4] == '-' && digitsAt(s, 5, 2) && s[7] == '-' &&
         digitsAt(s, 8, 2) && s[10] == 'T' && digitsAt(s, 11, 2) && s[13] == ':' && digitsAt(s, 14, 2) &&
         s[16] == ':' && digitsAt(s, 17, 2);
}

// "Z", "+HH:MM" or "-HH:MM".
bool isOffset(std::string_view s) {
  if (s == "Z") return true;
  return s.size() == 6 && (s[0] == '+' || s[0] == '-') && digitsAt(s, 1, 2) && s[3] == ':' && digitsAt(s, 4, 2);
}

// The fields must name a real moment: DateTime itself would normalise 25:00 or 31 February.
bool fieldsInRange(std::string_view s) {
  // Needs the digits already checked by hasDateTimeHead, since std::stoi throws on text that is
  // not a number.
  auto num = [&](std::size_t at, std::size_t n) { return std::stoi(std::string(s.substr(at, n))); };
  const int month = num(5, 2), day = num(8, 2), hour = num(11, 2), minute = num(14, 2), second = num(17, 2);
  // The month is tested before daysInMonth is asked about it.
  return month >= 1 && month <= 12 && day >= 1 && day <= DateTime::daysInMonth(num(0, 4), month) && hour <= 23 &&
         minute <= 59 && second <= 59;
}

}  // namespace

std::optional<DateTime> parseWidgetDateTime(std::string_view text) {
  if (!hasDateTimeHead(text) || !fieldsInRange(text)) return std::nullopt;
  std::string_view rest = text.substr(19);
  std::size_t fraction = 0;
  // Counts the digits behind the dot; a dot with none, as in "09:00:00.Z", gives nothing.
  if (rest.starts_with('.')) {
    while (fraction + 1 < rest.size() && std::isdigit(static_cast<unsigned char>(rest[fraction + 1]))) ++fraction;
    if (fraction == 0) return std::nullopt;
    rest.remove_prefix(fraction + 1);
  }
  if (rest.empty()) {
    // Local forms: none or exactly three fractional digits.
    if (fraction != 0 && fraction != 3) return std::nullopt;
  } else if (!isOffset(rest) || fraction > 9) {
    return std::nullopt;
  }
  return DateTime::tryParse(text);
}

std::optional<DateTime> snapshotDayStart(const std::optional<std::string>& day) {
  // Exactly ten characters, which also makes s[4] and s[7] below valid to read.
  if (!day || day->size() != 10) return std::nullopt;
  const std::string_view s = *day;
  if (!digitsAt(s, 0, 4) || s[4] != '-' || !digitsAt(s, 5, 2) || s[7] != '-' || !digitsAt(s, 8, 2)) return std::nullopt;
  const int year = std::stoi(day->substr(0, 4)), month = std::stoi(day->substr(5, 2)), d = std::stoi(day->substr(8, 2));
  if (month < 1 || month > 12 || d < 1 || d > DateTime::daysInMonth(year, month)) return std::nullopt;
  return DateTime::local(year, month, d);
}

std::string formatClockTime(const DateTime& time, std::string_view pattern) {
  return DateFormat(std::string(pattern.empty() ? kDefaultTimePattern : pattern)).format(time.toLocal());
}

std::string formatDate(const DateTime& date, std::string_view pattern) {
  return DateFormat(std::string(pattern)).format(date.toLocal());
}

std::string countdownText(const DateTime& start, const DateTime& end, const DateTime& now) {
  const DateTime from = std::max(now, start);
  const auto micros = end.difference(from).count();
  // A live countdown shows the seconds still to come, rounded up.
  long long seconds = micros <= 0 ? 0 : (micros + 999'999) / 1'000'000;
  // 75 minutes less 30.000001 seconds leaves 4469.999999 seconds, rounded up to 4470 and printed
  // as "74:30".
  return fmt::format("{}:{:02}", seconds / 60, seconds % 60);
}

double elapsedFraction(const DateTime& start, const DateTime& end, const DateTime& now) {
  const double total = static_cast<double>(end.difference(start).count());
  // Returning here also keeps a zero or negative total out of the division below.
  if (total <= 0) return 1;
  return std::clamp(static_cast<double>(now.difference(start).count()) / total, 0.0, 1.0);
}

long long wholeMinutesBetween(const DateTime& from, const DateTime& to) {
  const auto micros = to.difference(from).count();
  return micros <= 0 ? 0 : micros / 60'000'000;
}

}  // namespace plannora::widgets
