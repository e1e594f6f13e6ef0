// DateTime::tryParse: a lenient ISO-8601 reader.
//
// Accepted: [+-]yyyy[yy] "-" MM "-" dd (or the compact yyyyMMdd), optionally followed by "T"
// or a space and HH[[:]mm[[:]ss[(.|,)fraction]]], optionally followed (after an optional space)
// by "Z"/"z" or an offset +HH, +HH:mm or +HHmm. Fractions of 1-9 digits are kept to the
// microsecond (further digits are dropped). Fields out of range (month 13, 30 February,
// hour 24, minute 60) make the text invalid.
#include <cctype>
#include <cstdint>

#include "platform/core/date_time.h"

namespace plannora {
namespace {

// A forward-only cursor over the text. No method moves back, so the parser looks ahead with peek()
// and digitRun() to choose a form before consuming anything.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  bool atEnd() const { return pos_ == text_.size(); }
  // Past the end this yields '\0', so callers can look ahead without a bounds check. eat() also
  // tests atEnd(), because a real NUL in the text looks the same.
  char peek(std::size_t ahead = 0) const {
    return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0';
  }
  bool isDigitAt(std::size_t ahead = 0) const {
    return std::isdigit(static_cast<unsigned char>(peek(ahead))) != 0;
  }
  bool eat(char c) {
    if (peek() != c || atEnd()) return false;
    ++pos_;
    return true;
  }
  // Exactly n digits.
  bool digits(int n, std::int64_t& out) {
    // On failure the digits already read stay consumed and out holds a partial number, so callers
    // must give up on false.
    out = 0;
    for (int i = 0; i < n; ++i) {
      if (!isDigitAt()) return false;
      out = out * 10 + (text_[pos_++] - '0');
    }
    return true;
  }
  std::size_t digitRun() const {
    std::size_t n = 0;
    while (isDigitAt(n)) ++n;
    return n;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

bool parseDate(Reader& r, std::int64_t& year, std::int64_t& month, std::int64_t& day) {
  int sign = 1;
  const bool signed_ = r.peek() == '+' || r.peek() == '-';
  if (signed_) {
    sign = r.peek() == '-' ? -1 : 1;
    r.eat(r.peek());
  }
  const std::size_t run = r.digitRun();
  int yearDigits = 0;
  bool dashed = false;
  // The length of the first digit run picks the form. "2025-03-10" has a run of 4 before a dash,
  // while "20250310" has a run of 8, leaving 8 - 4 = 4 year digits. A run of 9 is refused, so a
  // compact year has four or six digits.
  if (run >= 4 && run <= 6 && r.peek(run) == '-') {
    yearDigits = static_cast<int>(run);
    dashed = true;
  } else if (run == 8 || run == 10) {
    yearDigits = static_cast<int>(run) - 4;
  } else {
    return false;
  }
  if (!r.digits(yearDigits, year)) return false;
  year *= sign;
  if (dashed && !r.eat('-')) return false;
  if (!r.digits(2, month)) return false;
  if (dashed && !r.eat('-')) return false;
  return r.digits(2, day);
}

// Reads an optional ":" before a two-digit field when the text uses separators.
bool field(Reader& r, bool colons, std::int64_t& out) {
  if (colons && !r.eat(':')) return false;
  return r.digits(2, out);
}

}  // namespace

std::optional<DateTime> DateTime::tryParse(std::string_view text) {
  Reader r(text);
  std::int64_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, fraction = 0;
  if (!parseDate(r, year, month, day)) return std::nullopt;
  // The month must be checked before daysInMonth(), which carries an overflowing month into the
  // next year instead of refusing it.
  if (month < 1 || month > 12) return std::nullopt;
  if (year < -271820 || year > 275759) return std::nullopt;
  if (day < 1 || day > daysInMonth(static_cast<int>(year), static_cast<int>(month))) return std::nullopt;

  // Empty means no offset was written and the result is local. Zero is different: it means UTC.
  std::optional<std::int64_t> offsetMinutes;
  if (!r.atEnd()) {
    if (!r.eat('T') && !r.eat(' ')) return std::nullopt;
    if (!r.digits(2, hour)) return std::nullopt;
    // The character after the hour settles the style for both later fields, so a mix such as
    // "09:0015" is refused.
    const bool colons = r.peek() == ':';
    if (r.peek() == ':' || r.isDigitAt()) {
      if (!field(r, colons, minute)) return std::nullopt;
      if ((colons && r.peek() == ':') || (!colons && r.isDigitAt())) {
        if (!field(r, colons, second)) return std::nullopt;
        if (r.peek() == '.' || r.peek() == ',') {
          r.eat(r.peek());
          const std::size_t run = r.digitRun();
          if (run < 1 || run > 9) return std::nullopt;
          std::int64_t digits = 0;
          if (!r.digits(static_cast<int>(run), digits)) return std::nullopt;
          // At most one of these loops does any work. "5" is multiplied five times to 500000, and
          // "123456789" is divided three times to 123456.
          for (std::size_t i = run; i < 6; ++i) digits *= 10;
          for (std::size_t i = 6; i < run; ++i) digits /= 10;
          fraction = digits;
        }
      }
    }
    if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
    if (!r.atEnd()) {
      // A space with nothing after it still fails, because "Z" or a sign must follow.
      r.eat(' ');
      if (r.eat('Z') || r.eat('z')) {
        offsetMinutes = 0;
      } else if (r.peek() == '+' || r.peek() == '-') {
        const int sign = r.peek() == '-' ? -1 : 1;
        r.eat(r.peek());
        std::int64_t oh = 0, om = 0;
        if (!r.digits(2, oh)) return std::nullopt;
        if (r.eat(':')) {
          if (!r.digits(2, om)) return std::nullopt;
        } else if (r.isDigitAt()) {
          if (!r.digits(2, om)) return std::nullopt;
        }
        if (oh > 23 || om > 59) return std::nullopt;
        // The sign covers hours and minutes together: "-01:30" gives -90.
        offsetMinutes = sign * (oh * 60 + om);
      } else {
        return std::nullopt;
      }
      if (!r.atEnd()) return std::nullopt;
    }
  }

  const auto y = static_cast<int>(year);
  const auto mo = static_cast<int>(month);
  const auto d = static_cast<int>(day);
  const auto h = static_cast<int>(hour);
  const auto mi = static_cast<int>(minute);
  const auto s = static_cast<int>(second);
  // The whole fraction is passed as microseconds with milliseconds left at 0, so it can reach
  // 999999 and the factories must carry it.
  const auto us = static_cast<int>(fraction);
  if (offsetMinutes) {
    // The offset is how far the wall clock runs ahead of UTC, so it is subtracted: 09:00 at +05:30
    // is 09:00 - 330 minutes = 03:30 UTC.
    const DateTime wall = utc(y, mo, d, h, mi, s, 0, us);
    return wall.subtract(std::chrono::minutes(*offsetMinutes));
  }
  return local(y, mo, d, h, mi, s, 0, us);
}

}  // namespace plannora
