/*
 * Decides whether typed passwords, e-mail addresses, web addresses and time ranges are acceptable.
 * The checks keep no state between calls, apart from one compiled pattern that is built once and
 * then only read. The boolean checks answer false for unacceptable input, while the time check
 * returns the text to show, or none when the range is fine.
 */
#include "lib/model/rules/validation_utils.h"

// GCC 12 reports false "may be used uninitialized" warnings from inside <regex>.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <regex>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

#include "lib/model/rules/date_time_extensions.h"
#include "lib/model/rules/string_extension.h"

namespace plannora {

namespace {

// Length in UTF-16 code units, as the rules count characters.
std::size_t utf16Length(std::string_view s) {
  std::size_t n = 0;
  for (unsigned char c : s) {
    if ((c & 0xC0) == 0x80) continue;  // continuation byte
    // A lead byte of 0xF0 or above starts a four-byte character, which takes two UTF-16 units. So
    // "é" (two bytes) counts 1 and "📚" (four bytes) counts 2.
    n += c >= 0xF0 ? 2 : 1;
  }
  return n;
}

// Host names are at most 253 characters; anything near this is not a web address.
constexpr std::size_t kMaxUrlLength = 2048;

}  // namespace

bool ValidationUtils::isPasswordValid(const std::optional<std::string>& password) {
  if (!password) return false;
  const auto length = utf16Length(*password);
  // Both limits are included, and the count covers the whole text, even what follows a line break
  // that ends the scan below.
  if (length < 6 || length > 20) return false;
  bool lower = false, upper = false, digit = false, other = false;
  for (unsigned char c : *password) {
    if (c == '\n' || c == '\r') break;  // the rule looks at the first line only
    if (c >= 'a' && c <= 'z') {
      lower = true;
    } else if (c >= 'A' && c <= 'Z') {
      upper = true;
    } else if (c >= '0' && c <= '9') {
      digit = true;
    } else {
      // Takes whatever is not an ASCII letter or digit, including a space and the bytes of
      // accented letters.
      other = true;
    }
  }
  return lower && upper && digit && other;
}

bool ValidationUtils::isEmailValid(const std::optional<std::string>& email) {
  return email && isValidEmail(*email);
}

std::optional<std::string> TimeValidationUtil::validate(const std::optional<DateTime>& start,
                                                        const std::optional<DateTime>& end,
                                                        const std::optional<std::string>& endRequiredError,
                                                        const std::optional<std::string>& error) {
  // A given endRequiredError changes how gaps are treated: a missing end returns that text, and a
  // missing start alone is accepted. Without it, either gap gives the general message.
  if (endRequiredError) {
    if (!end) return endRequiredError;
    if (!start) return std::nullopt;
  } else if (!start || !end) {
    return std::string("start and end time is required");
  }
  // Both values are present by now. The second test refuses an end within the same minute, so
  // 10:00:00 to 10:00:30 fails although the end is later, and 10:00 to 10:01 passes.
  if (start->isAfter(*end) || compareWithTime(*start, *end)) {
    return error.value_or("End time must be after start time.");
  }
  return std::nullopt;
}

bool URLValidationUtil::validate(std::string_view text) {
  // Counts bytes and must stay ahead of the match, whose cost grows with the text.
  if (text.size() > kMaxUrlLength) return false;
  // Compiling a pattern is slow, so it happens on the first call only. Initialising a local static
  // is thread-safe, and matching does not change the pattern.
  static const std::regex pattern(
      R"(^(https?:\/\/)?((([a-zA-Z0-9-]+\.)+[a-zA-Z]{2,})|(([0-9]{1,3}\.){3}[0-9]{1,3}))(:[0-9]{1,5})?(\/[a-zA-Z0-9$_.+!*'(),;?&=-]*)*(\?[a-zA-Z0-9$_.+!*'(),;?&=-]*)?(#\w*)?$)",
      std::regex::ECMAScript | std::regex::optimize);
  return std::regex_match(text.begin(), text.end(), pattern);
}

}  // namespace plannora
