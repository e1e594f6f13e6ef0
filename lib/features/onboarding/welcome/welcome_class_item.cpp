/*
 * Turns class data from the chat, from scanned timetables and from built-in samples into one class
 * item, and formats that item for display. Input is handled leniently: missing names and
 * unreadable times are replaced with defaults instead of being reported as errors. Colours are
 * derived from the class name alone, so the same name gets the same colour whatever the source.
 * The functions keep no changing state, only constant tables and patterns built once.
 */
#include "lib/features/onboarding/welcome/welcome_class_item.h"
#include "lib/model/rules/string_extension.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fmt/format.h>
#include <regex>

namespace plannora {

namespace {

// The position in this table is the sort key for days, and the exact spelling is what weekIndex()
// matches.
constexpr std::array<const char*, 7> kWeekDays{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};

// The UTF-16 code units of UTF-8 text, summed (a code point above U+FFFF counts as its two
// surrogates). Malformed bytes count as themselves.
unsigned long utf16Sum(std::string_view text) {
  unsigned long sum = 0;
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits give the sequence length; 0 marks a byte that cannot start one.
    int length = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xE ? 3 : (byte >> 3) == 0x1E ? 4 : 0;
    // The length is checked before the following bytes are read, so a sequence cut off at the end
    // never reads past the text. Its bytes are then added one by one.
    if (length == 0 || i + length > text.size()) {
      sum += byte;
      ++i;
      continue;
    }
    // Strips the length bits from the lead byte; the loop then adds 6 bits per following byte. For
    // C3 A9 the lead leaves 3, and 3 * 64 + 41 = 233, which is U+00E9.
    char32_t cp = length == 1 ? byte : length == 2 ? (byte & 0x1F) : length == 3 ? (byte & 0x0F) : (byte & 0x07);
    for (int k = 1; k < length; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    if (cp > 0xFFFF) {
      // U+1F4D8 leaves 0xF4D8 after the subtraction, which splits into the units 0xD83D and
      // 0xDCD8.
      const char32_t v = cp - 0x10000;
      sum += 0xD800 + (v >> 10);
      sum += 0xDC00 + (v & 0x3FF);
    } else {
      sum += cp;
    }
    i += length;
  }
  return sum;
}

std::optional<ui::TimeOfDay> checked(int hour, int minute) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59) return std::nullopt;
  return ui::TimeOfDay{hour, minute};
}

int weekIndex(const std::string& day) {
  for (std::size_t i = 0; i < kWeekDays.size(); ++i)
    if (day == kWeekDays[i]) return static_cast<int>(i);
  return -1;
}

// Unknown names go first, since their index of -1 would sort them to the front. Sorting must come
// before unique(), which removes only neighbouring duplicates: Wed, Mon, Wed becomes Mon, Wed.
std::vector<std::string> inWeekOrder(std::vector<std::string> days) {
  std::erase_if(days, [](const std::string& d) { return weekIndex(d) < 0; });
  std::ranges::stable_sort(days, {}, weekIndex);
  days.erase(std::unique(days.begin(), days.end()), days.end());
  return days;
}

}  // namespace

std::string studentKindLabel(StudentKind kind) {
  switch (kind) {
    case StudentKind::middleSchool: return "Middle School";
    case StudentKind::highSchool: return "High School";
    case StudentKind::university: return "University";
    case StudentKind::none: return "";
  }
  // Reached only for a value outside the enum, so the function returns on every path.
  return "";
}

// Any name other than the two rotations, an unknown one included, counts as fixed.
OnboardingClassRotationMode onboardingRotationModeFromWire(std::string_view rotation) {
  if (rotation == "WEEK_ROTATION") return OnboardingClassRotationMode::weekRotation;
  if (rotation == "DAY_ROTATION") return OnboardingClassRotationMode::dayRotation;
  return OnboardingClassRotationMode::fixed;
}

// Both order and size matter: onboardingColorForName() picks by remainder, so changing the table
// gives existing names other colours.
const std::vector<ui::Color>& onboardingClassColors() {
  static const std::vector<ui::Color> colors{ui::Color{0xFF3B82F6}, ui::Color{0xFFEF4444}, ui::Color{0xFF10B981},
                                             ui::Color{0xFFF59E0B}, ui::Color{0xFF8B5CF6}, ui::Color{0xFFF97316}};
  return colors;
}

ui::Color onboardingColorForName(const std::string& name) {
  const auto& colors = onboardingClassColors();
  if (name.empty()) return colors.front();
  // "Biology" sums to 725, and 725 % 6 = 5 selects the last colour.
  return colors[utf16Sum(name) % colors.size()];
}

// The mask drops the alpha byte, so 0xFF3B82F6 becomes "#3B82F6". Padding to six digits keeps
// leading zeros.
std::string onboardingColorHex(ui::Color color) { return fmt::format("#{:06X}", color.value & 0xFFFFFF); }

std::string onboardingClockText(ui::TimeOfDay time) {
  // Hours 0 and 12 both show as 12, so 0:05 reads "12:05 AM" and 13:05 reads "1:05 PM".
  const int hour12 = time.hour % 12 == 0 ? 12 : time.hour % 12;
  return fmt::format("{}:{:02} {}", hour12, time.minute, time.hour < 12 ? "AM" : "PM");
}

std::optional<ui::TimeOfDay> parse24HourClock(std::string_view text) {
  static const std::regex clock(R"(^(\d{1,2}):(\d{2})$)");
  std::match_results<std::string_view::const_iterator> m;
  if (!std::regex_match(text.begin(), text.end(), m, clock)) return std::nullopt;
  // The pattern admits at most two digits per part, so stoi cannot overflow. It still lets "24:00"
  // through, which checked() then rejects.
  return checked(std::stoi(m[1].str()), std::stoi(m[2].str()));
}

ui::TimeOfDay parseScannedClock(std::string_view raw, ui::TimeOfDay fallback) {
  const std::string text = trimmedText(raw);
  if (text.empty()) return fallback;
  // Times without AM or PM are tried first, so "14:30" never reaches the second pattern.
  if (auto time = parse24HourClock(text)) return *time;
  // Colon, minutes and spaces are optional: "2:30 pm" gives 14:30, "930am" gives 9:30 and "2pm"
  // gives 14:00.
  static const std::regex meridiem(R"(^(\d{1,2}):?(\d{2})?\s*([AaPp][Mm])$)");
  std::smatch m;
  if (!std::regex_match(text, m, meridiem)) return fallback;
  int hour = std::stoi(m[1].str());
  const int minute = m[2].matched ? std::stoi(m[2].str()) : 0;
  const bool pm = std::tolower(static_cast<unsigned char>(m[3].str()[0])) == 'p';
  if (hour > 12) return fallback;  // "13 PM" is no time
  // 12 is the exception on both sides: 12 PM stays 12, while 12 AM becomes hour 0.
  if (pm && hour < 12) hour += 12;
  if (!pm && hour == 12) hour = 0;
  return checked(hour, minute).value_or(fallback);
}

std::vector<std::string> onboardingWeekLetters(int weeks) {
  // The count is kept within 2 to 8, so 1 still gives A and B, and 12 stops at H.
  const int count = std::clamp(weeks, 2, 8);
  std::vector<std::string> letters;
  for (int i = 0; i < count; ++i) letters.emplace_back(1, static_cast<char>('A' + i));
  return letters;
}

// Gives for example "Mon, Wed (Week B) · 9:00 AM – 10:00 AM"; the week part appears only when one
// is set.
std::string OnboardingReviewClassItem::daysAndTime() const {
  std::string text;
  for (const std::string& day : days) text += (text.empty() ? "" : ", ") + day;
  if (week) text += " (Week " + *week + ")";
  return text + " · " + onboardingClockText(startTime) + " – " + onboardingClockText(endTime);
}

OnboardingReviewClassItem OnboardingReviewClassItem::fromChatPayload(const boost::json::object& payload) {
  // A missing key and a value that is not a string both give empty text, so each field below needs
  // only one test for its default.
  auto text = [&](const char* key) -> std::string {
    const auto* v = payload.if_contains(key);
    return v && v->is_string() ? trimmedText(std::string(v->as_string())) : std::string();
  };
  OnboardingReviewClassItem item;
  item.name = text("title");
  if (item.name.empty()) item.name = "Class";
  // Set after the default name is in place, so an unnamed class gets the colour of "Class".
  item.color = onboardingColorForName(item.name);
  if (const auto* days = payload.if_contains("days"); days && days->is_array())
    for (const auto& day : days->as_array())
      if (day.is_string()) item.days.emplace_back(day.as_string());
  item.startTime = parse24HourClock(text("start_time")).value_or(ui::TimeOfDay{9, 0});
  item.endTime = parse24HourClock(text("end_time")).value_or(ui::TimeOfDay{10, 0});
  // Teacher and week stay unset rather than holding empty text, since daysAndTime() tests only
  // whether a week is present.
  if (auto teacher = text("teacher"); !teacher.empty()) item.teacher = teacher;
  if (auto week = text("week_letter"); !week.empty()) item.week = week;
  return item;
}

OnboardingReviewClassItem OnboardingReviewClassItem::fromScannedTask(const std::string& name,
                                                                     const std::vector<std::string>& days,
                                                                     const std::string& startTime,
                                                                     const std::string& endTime) {
  OnboardingReviewClassItem item;
  item.name = name.empty() ? "Untitled class" : name;
  item.color = onboardingColorForName(item.name);
  for (const std::string& day : days) {
    // Cuts and recases a full day name to the table's form: "TUESDAY" becomes "Tue". An empty day
    // stays empty and, like any unknown one, is dropped by the check below.
    std::string shortDay = day.substr(0, 3);
    for (std::size_t i = 0; i < shortDay.size(); ++i)
      shortDay[i] = static_cast<char>(i == 0 ? std::toupper(static_cast<unsigned char>(shortDay[i]))
                                             : std::tolower(static_cast<unsigned char>(shortDay[i])));
    if (weekIndex(shortDay) >= 0) item.days.push_back(shortDay);
  }
  item.startTime = parseScannedClock(startTime, {9, 0});
  item.endTime = parseScannedClock(endTime, {10, 0});
  return item;
}

std::vector<OnboardingReviewClassItem> onboardingSampleClasses() {
  auto sample = [](const char* name, std::vector<std::string> days, ui::TimeOfDay start, ui::TimeOfDay end) {
    // The colour comes from the same name rule as for real classes, and inWeekOrder() puts the
    // days in order.
    return OnboardingReviewClassItem{.name = name, .color = onboardingColorForName(name), .days = inWeekOrder(days),
                                     .startTime = start, .endTime = end};
  };
  return {sample("Biology", {"Mon", "Wed"}, {9, 0}, {10, 0}),
          sample("Mathematics", {"Tue", "Thu"}, {10, 15}, {11, 15}),
          sample("English Literature", {"Mon", "Fri"}, {11, 30}, {12, 30}),
          sample("Chemistry", {"Wed"}, {13, 30}, {14, 30})};
}

}  // namespace plannora
