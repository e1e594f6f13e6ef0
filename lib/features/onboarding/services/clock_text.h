#pragma once
// Clock texts of the onboarding classes: "9:00 AM", "12:30 pm", "7:00PM" (a blank before the
// half of the day is optional, case is ignored). parseClockText finds the first "h:mm AM|PM" in
// the text; a 24-hour text such as "19:00" has no half of the day and gives nothing, as does an
// hour above 12 or minutes above 59 (no such clock reading). formatClockText writes the
// "h:mm a" form back ("9:05 AM", "12:00 PM").
//
// Threading: any (pure functions).
//
//   parseClockText("12:30 am");   // {0, 30}
//   formatClockText(19, 0);       // "7:00 PM"
#include <optional>
#include <string>
#include <string_view>

namespace plannora {

struct ClockTime {
  int hour = 0;    // 0..23
  int minute = 0;  // 0..59
  int minutesOfDay() const { return hour * 60 + minute; }
  bool operator==(const ClockTime&) const = default;
};

std::optional<ClockTime> parseClockText(std::string_view text);
std::string formatClockText(int hour, int minute);
inline std::string formatClockText(ClockTime time) { return formatClockText(time.hour, time.minute); }

}  // namespace plannora
