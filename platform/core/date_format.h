#pragma once
// DateFormat: formats and parses DateTime values with an ICU date pattern ("EEE, MMM d",
// "h.mm a", "'Week of' MMM d") or a skeleton ("yMMMM", "jm", "MMMd") that ICU's pattern
// generator turns into the locale's pattern. Local values print in the local zone, UTC values
// in UTC.
//
// Lifetime: a value; copies, and all formats of one pattern and locale, share one compiled ICU
// formatter (made once per process: making one costs far more than formatting).
// Threading: safe from any thread (calls on one formatter are serialised by a lock).
//
//   DateFormat("EEE, MMM d").format(DateTime::local(2025, 3, 10));    // "Mon, Mar 10"
//   DateFormat::fromSkeleton("yMMMM").parse("March 2025");            // 2025-03-01 local
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/date_time.h"

namespace plannora {

class DateFormat {
 public:
  explicit DateFormat(std::string pattern, std::string locale = "en");
  static DateFormat fromSkeleton(std::string_view skeleton, std::string locale = "en");

  std::string format(const DateTime& value) const;
  // Strict parse of the whole text; fields missing from the pattern default to the start of
  // the epoch's year (1970-01-01 00:00), as ICU does. The result is local.
  std::optional<DateTime> parse(std::string_view text) const;

  const std::string& pattern() const { return pattern_; }

 private:
  struct Impl;
  static std::shared_ptr<Impl> formatterFor(const std::string& pattern, const std::string& locale);
  std::string pattern_;
  std::string locale_;
  std::shared_ptr<Impl> impl_;
};

}  // namespace plannora
