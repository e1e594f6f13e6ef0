/*
 * Converts between clock texts such as "3:05 PM" and 24-hour hours and minutes.
 */
#include "lib/features/onboarding/services/clock_text.h"

#include <regex>

#include <fmt/format.h>

namespace plannora {

std::optional<ClockTime> parseClockText(std::string_view text) {
  // Searches anywhere in the text, so surrounding words are allowed; static, so the pattern is
  // compiled once.
  static const std::regex pattern(R"((\d+):(\d+)\s*(AM|PM))", std::regex::icase);
  std::match_results<std::string_view::const_iterator> match;
  if (!std::regex_search(text.begin(), text.end(), match, pattern)) return std::nullopt;
  // Long digit runs are no clock reading (and would not fit an int).
  if (match[1].length() > 2 || match[2].length() > 2) return std::nullopt;
  int hour = std::stoi(match[1].str());
  const int minute = std::stoi(match[2].str());
  if (hour > 12 || minute > 59) return std::nullopt;
  const bool pm = match[3].str()[0] == 'P' || match[3].str()[0] == 'p';
  // Noon and midnight are the exceptions: 12:05 PM stays 12:05, 12:05 AM becomes 0:05, and 1:05 PM
  // becomes 13:05.
  if (pm && hour != 12) hour += 12;
  if (!pm && hour == 12) hour = 0;
  return ClockTime{.hour = hour, .minute = minute};
}

std::string formatClockText(int hour, int minute) {
  // Hours 0 and 12 both show as 12; 15 shows as 3.
  const int twelve = hour % 12 == 0 ? 12 : hour % 12;
  return fmt::format("{}:{:02} {}", twelve, minute, hour < 12 ? "AM" : "PM");
}

}  // namespace plannora
