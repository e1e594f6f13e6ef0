#pragma once
// The words of a typed timetable: day names, clock ranges, and lines of the rule
// "<days> <start>-<end> <subject>", e.g. "Mon, Wed 09:00-10:00 Maths" or
// "Friday 1:30 pm – 2:15 pm Art club". What OCR reads and what a text file holds go through
// the same rule.
//
// Days: full names or their first three or more letters ("Mon", "Tues", "THURSDAY"), any case,
// separated by commas, slashes, "&", "and" or blanks; before a line's times a three-letter
// name with one letter misread ("Jue") counts when only one day fits. Clocks: "9:00", "09:00" or "09.00", with
// an optional "am"/"pm" ("a.m.", "PM"); a letter O read for a zero or an l for a one inside a
// clock is taken as the digit (an OCR slip). Ranges: start and end joined by "-", an en or em
// dash, or "to"; an end with "am"/"pm" lends it to a start without one. The end must be after
// the start.
//
// Lifetime: free functions over values. Threading: any.
// Example:
//   readTimetableLine("Tue 13:00-14:00 Biology")  // {{"TUE"}, 780, 840, "Biology"}
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plannora {

inline constexpr std::size_t kMaxTimetableLines = 200;
inline constexpr std::size_t kMaxTimetableLineLength = 200;

// One class as read: the days as codes ("MON" .. "SUN", in the order read), minutes of the day.
struct TimetableClass {
  std::vector<std::string> days;
  int startMinutes = 0;
  int endMinutes = 0;
  std::string subject;
  bool operator==(const TimetableClass&) const = default;
};

struct ClockRange {
  int startMinutes = 0;
  int endMinutes = 0;
};

// 1 = Monday .. 7 = Sunday for a day name (surrounding punctuation ignored), else 0.
int dayFromName(std::string_view word);

// The whole text must be one clock range ("09:00 - 10:00", "1pm" is not a clock).
std::optional<ClockRange> readClockRange(std::string_view text);

// One line of the rule, or nothing.
std::optional<TimetableClass> readTimetableLine(std::string_view line);

// Every line that follows the rule (at most kMaxTimetableLines are looked at; longer lines
// than kMaxTimetableLineLength are skipped), merged by mergeSameClasses.
std::vector<TimetableClass> readTimetableText(std::string_view text);

// One class per subject and times: classes with the same subject (any case) and the same
// times become one with all their days, in week order. The first one's place and spelling stay.
std::vector<TimetableClass> mergeSameClasses(std::vector<TimetableClass> classes);

}  // namespace plannora
