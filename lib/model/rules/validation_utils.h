#pragma once
// Input validation rules: passwords, e-mail addresses, web addresses and time ranges.
//
// The pattern checks cap the input length before matching (no valid address is longer), so
// a very long text is refused at once instead of feeding the regular-expression engine.
//
// Threading: any.
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/date_time.h"

namespace plannora {

class ValidationUtils {
 public:
  // 6 to 20 characters with a lower-case letter, an upper-case letter, a digit and a
  // character that is neither letter nor digit.
  static bool isPasswordValid(const std::optional<std::string>& password);
  // The e-mail syntax check.
  static bool isEmailValid(const std::optional<std::string>& email);
};

class TimeValidationUtil {
 public:
  // An error text, or none when the end is after the start (compared to the minute).
  static std::optional<std::string> validate(const std::optional<DateTime>& start, const std::optional<DateTime>& end,
                                             const std::optional<std::string>& endRequiredError = std::nullopt,
                                             const std::optional<std::string>& error = std::nullopt);
};

class URLValidationUtil {
 public:
  // Whether the whole text is an optional http(s) scheme, a host name or IPv4 address, an
  // optional port, path segments, an optional query and an optional fragment.
  static bool validate(std::string_view text);
};

}  // namespace plannora
