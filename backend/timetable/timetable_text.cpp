/*
 * Reads classes out of timetable text, one line at a time: day names, then a clock range, then the
 * subject. The take functions work on a view that they advance only on success, so a caller can
 * give up without having lost its place. A line that does not fit the pattern yields nothing
 * instead of a partial class. Whole texts are cut into lines, and equal classes found on different
 * days are then merged into one.
 */
#include "backend/timetable/timetable_text.h"

#include "backend/schedule/local_date_time.h"
#include "platform/core/ascii_text.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace plannora {

namespace {

// The cast matters for UTF-8 text: bytes above 127 may be negative as char, which the <cctype>
// functions do not accept.
bool isBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// The result points into the caller's text, so that text has to outlive it.
std::string_view trim(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// En and em dashes become "-", so the rest of the reading deals in ASCII.
std::string withPlainDashes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Near the end substr gives a shorter view, which simply does not match. The dash is three
    // bytes long: two are skipped here and the third by the loop.
    if (text.substr(i, 3) == "\xE2\x80\x93" || text.substr(i, 3) == "\xE2\x80\x94") {
      out += '-';
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// A digit of a clock, forgiving the letters OCR takes for 0 and 1.
int clockDigit(char c) {
  if (isDigit(c)) return c - '0';
  if (c == 'O' || c == 'o') return 0;
  if (c == 'l' || c == 'I') return 1;
  return -1;
}

// The hour is kept as written; minutesOf applies the meridiem later, because a range may lend its
// end's meridiem to its start.
struct Clock {
  int hour = 0, minute = 0;
  char meridiem = 0;  // 'a', 'p' or 0
};

// A clock at the start of `text`; on success `text` is left after it.
std::optional<Clock> takeClock(std::string_view& text) {
  std::string_view rest = text;
  Clock clock;
  int digits = 0;
  // Takes at most two digits, so in "123:00" the 3 stands where the separator is expected and the
  // clock is refused.
  while (digits < 2 && !rest.empty() && clockDigit(rest.front()) >= 0) {
    clock.hour = clock.hour * 10 + clockDigit(rest.front());
    rest.remove_prefix(1);
    ++digits;
  }
  // The first character must be a real digit: "Ol:00" is no clock, but "0l:00" may be one.
  if (digits == 0 || !isDigit(text.front())) return std::nullopt;
  if (rest.empty() || (rest.front() != ':' && rest.front() != '.')) return std::nullopt;
  rest.remove_prefix(1);
  if (rest.size() < 2 || clockDigit(rest[0]) < 0 || clockDigit(rest[1]) < 0) return std::nullopt;
  clock.minute = clockDigit(rest[0]) * 10 + clockDigit(rest[1]);
  rest.remove_prefix(2);
  if (!rest.empty() && clockDigit(rest.front()) >= 0) return std::nullopt;  // "09:000"
  if (clock.minute > 59) return std::nullopt;
  // An optional "am" / "pm" / "a.m." / "p.m.", maybe after a blank.
  std::string_view after = rest;
  while (!after.empty() && isBlank(after.front())) after.remove_prefix(1);
  const std::string head = asciiLower(after.substr(0, 4));
  std::size_t used = 0;
  if (head.starts_with("a.m.") || head.starts_with("p.m.")) used = 4;
  else if (head.starts_with("am") || head.starts_with("pm")) used = 2;
  // A letter right after the two means that a word has begun: in "09:00 Amharic" the "Am" belongs
  // to the subject and is left in the text.
  if (used > 0 && (after.size() == used || !std::isalpha(static_cast<unsigned char>(after[used])))) {
    clock.meridiem = head[0];
    rest = after.substr(used);
  }
  // With am or pm the hour runs from 1 to 12, without it from 0 to 23, so "13:00 pm" and "24:00"
  // are both refused.
  if (clock.meridiem ? (clock.hour < 1 || clock.hour > 12) : clock.hour > 23) return std::nullopt;
  text = rest;
  return clock;
}

int minutesOf(const Clock& clock, char meridiem) {
  int hour = clock.hour;
  // 12 is the exception on both sides: 12:30 pm stays 750 minutes, 12:30 am becomes 30. Without a
  // meridiem the hour is taken as a 24-hour one.
  if (meridiem == 'p' && hour != 12) hour += 12;
  if (meridiem == 'a' && hour == 12) hour = 0;
  return hour * 60 + clock.minute;
}

// A clock range at the start of `text`; on success `text` is left after it.
std::optional<ClockRange> takeClockRange(std::string_view& text) {
  std::string_view rest = text;
  const auto start = takeClock(rest);
  if (!start) return std::nullopt;
  rest = trim(rest);
  // Dashes are already plain here, as both callers pass their text through withPlainDashes. "to"
  // needs a blank after it.
  if (rest.starts_with("-")) rest.remove_prefix(1);
  else if (asciiLower(rest.substr(0, 3)) == "to ") rest.remove_prefix(3);
  else return std::nullopt;
  rest = trim(rest);
  const auto end = takeClock(rest);
  if (!end) return std::nullopt;
  ClockRange range{minutesOf(*start, start->meridiem), minutesOf(*end, end->meridiem)};
  if (!start->meridiem && end->meridiem) {
    // "1:30-2:15 pm" is afternoon throughout; "11:00-12:30 pm" starts in the morning.
    range.startMinutes = minutesOf(*start, end->meridiem);
    // For "11:00-12:30 pm" the afternoon reading gives 1380, which is not before 750, so the start
    // becomes 660. For "1:30-2:15 pm" 810 is before 855 and stands.
    if (range.startMinutes >= range.endMinutes) range.startMinutes = minutesOf(*start, end->meridiem == 'p' ? 'a' : 'p');
  }
  // Empty ranges and ranges running past midnight are refused, so a returned range always ends
  // after it starts.
  if (range.endMinutes <= range.startMinutes) return std::nullopt;
  text = rest;
  return range;
}

// A day's three-letter name with one letter misread ("Jue" for "Tue"), when only one day
// fits; 0 otherwise. Only where a day must stand: before a line's times.
int dayWithOneSlip(std::string_view word) {
  static constexpr std::array<std::string_view, 7> kShort = {"mon", "tue", "wed", "thu", "fri", "sat", "sun"};
  if (word.size() != 3) return 0;
  const std::string name = asciiLower(word);
  int found = 0;
  for (std::size_t i = 0; i < kShort.size(); ++i) {
    int slips = 0;
    for (std::size_t k = 0; k < 3; ++k) slips += name[k] != kShort[i][k];
    if (slips > 1) continue;
    // A second day that fits makes the word ambiguous: "san" is one letter from both "sat" and
    // "sun" and gives 0, while "fun" fits only "sun" and gives 7.
    if (found != 0) return 0;
    found = static_cast<int>(i) + 1;
  }
  return found;
}

// The day names before the first digit; nothing unless every word there is a day.
std::optional<std::vector<std::string>> readDays(std::string_view text) {
  std::vector<std::string> days;
  std::string word;
  auto flush = [&]() -> bool {
    // Empty words come from neighbouring separators such as ", " and count as success, as do the
    // joining words.
    if (word.empty() || word == "&" || asciiLower(word) == "and") return word.clear(), true;
    // The exact reading goes first, and only it strips punctuation: "Mon:" is read, but "Jue:" has
    // four characters and fails the one-slip reading.
    const int day = dayFromName(word) != 0 ? dayFromName(word) : dayWithOneSlip(word);
    word.clear();
    if (day == 0) return false;
    days.emplace_back(weekdayCode(day));
    return true;
  };
  for (char c : text) {
    // A dash is no separator here, so "Mon-Wed" stays one word, matches no day and makes the whole
    // line unread.
    if (isBlank(c) || c == ',' || c == '/') {
      if (!flush()) return std::nullopt;
    } else {
      word += c;
    }
  }
  // The last word may have no separator after it, as in "Mon09:00", and needs this final flush.
  // Joining words alone leave the list empty, which is refused too.
  if (!flush() || days.empty()) return std::nullopt;
  return days;
}

}  // namespace

// Returns 1 for Monday to 7 for Sunday, or 0 for no day. Any beginning of a full name counts from
// three letters on, so "Thurs" gives 4; three letters are enough to tell the days apart.
int dayFromName(std::string_view word) {
  static constexpr std::array<std::string_view, 7> kNames = {"monday", "tuesday", "wednesday", "thursday",
                                                             "friday", "saturday", "sunday"};
  while (!word.empty() && std::ispunct(static_cast<unsigned char>(word.back()))) word.remove_suffix(1);
  while (!word.empty() && std::ispunct(static_cast<unsigned char>(word.front()))) word.remove_prefix(1);
  if (word.size() < 3) return 0;
  const std::string name = asciiLower(word);
  // "weds" is not a beginning of "wednesday", so the loop below would miss it.
  if (name == "weds") return 3;
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i].starts_with(name)) return static_cast<int>(i) + 1;
  return 0;
}

// The whole text must be the range: "09:00-10:00" gives 540 and 600, while "09:00-10:00 Maths"
// gives nothing because text is left over.
std::optional<ClockRange> readClockRange(std::string_view text) {
  const std::string plain = withPlainDashes(text);
  std::string_view rest = trim(plain);
  auto range = takeClockRange(rest);
  if (!range || !trim(rest).empty()) return std::nullopt;
  return range;
}

std::optional<TimetableClass> readTimetableLine(std::string_view line) {
  if (line.size() > kMaxTimetableLineLength) return std::nullopt;
  const std::string plain = withPlainDashes(line);
  std::string_view text = trim(plain);
  // The first digit divides days from times, so digits later in the subject do no harm: "Mon
  // 09:00-10:00 Maths 2" keeps "Maths 2".
  const auto firstDigit = std::ranges::find_if(text, isDigit);
  if (firstDigit == text.end()) return std::nullopt;
  const auto timeAt = static_cast<std::size_t>(firstDigit - text.begin());
  auto days = readDays(text.substr(0, timeAt));
  if (!days) return std::nullopt;
  std::string_view rest = text.substr(timeAt);
  const auto range = takeClockRange(rest);
  if (!range) return std::nullopt;
  // The subject follows a blank (or a separator such as ":" or "|" that OCR keeps).
  if (!rest.empty() && !isBlank(rest.front()) && !std::ispunct(static_cast<unsigned char>(rest.front()))) return std::nullopt;
  // Only these separators are dropped from the front; other punctuation stays part of the subject,
  // as in "(Maths)".
  while (!rest.empty() && (isBlank(rest.front()) || rest.front() == ':' || rest.front() == '|' || rest.front() == '-'))
    rest.remove_prefix(1);
  const std::string_view subject = trim(rest);
  if (subject.empty()) return std::nullopt;
  // The subject is copied because its view points into `plain`, which ends with this call.
  return TimetableClass{std::move(*days), range->startMinutes, range->endMinutes, std::string(subject)};
}

std::vector<TimetableClass> readTimetableText(std::string_view text) {
  std::vector<TimetableClass> out;
  std::size_t start = 0;
  // The limit counts all lines, including blank and unreadable ones, so it bounds the work and not
  // the number of classes.
  for (std::size_t n = 0; start < text.size() && n < kMaxTimetableLines; ++n) {
    const auto end = std::min(text.find('\n', start), text.size());
    if (auto found = readTimetableLine(text.substr(start, end - start))) out.push_back(std::move(*found));
    // After a last line without a newline this passes the end of the text, which stops the loop.
    start = end + 1;
  }
  return mergeSameClasses(std::move(out));
}

// Classes are the same when start, end and subject agree, ignoring ASCII case. The first one keeps
// its place and its spelling, and later ones only add their days: "Mon 09:00-10:00 Maths" and "Wed
// 09:00-10:00 maths" become one "Maths" on MON and WED.
std::vector<TimetableClass> mergeSameClasses(std::vector<TimetableClass> classes) {
  std::vector<TimetableClass> out;
  for (auto& found : classes) {
    auto same = std::ranges::find_if(out, [&](const TimetableClass& kept) {
      return kept.startMinutes == found.startMinutes && kept.endMinutes == found.endMinutes &&
             asciiLower(kept.subject) == asciiLower(found.subject);
    });
    if (same == out.end()) {
      out.push_back(std::move(found));
      continue;
    }
    for (auto& day : found.days)
      if (std::ranges::find(same->days, day) == same->days.end()) same->days.push_back(day);
    // Added days land at the end, so Wednesday followed by Monday has to be put back into weekday
    // order.
    std::ranges::sort(same->days, {}, [](const std::string& code) { return weekdayFromCode(code); });
  }
  return out;
}

}  // namespace plannora
