/*
 * Turns dates and times into display text, either with fixed patterns or with those the user
 * prefers. The preferred patterns come from two callbacks that are asked again at each formatting
 * call, and formatting goes through customDateFormat with its cache of formatters. Storing
 * callbacks does not inform listeners; patternsChanged does that separately.
 */
#include "lib/model/rules/date_formatter_util.h"

#include <cctype>
#include <map>
#include <memory>

#include "platform/core/change_notifier.h"
#include "platform/core/date_format.h"

namespace plannora {

namespace {

// A function-local static is created on first use, so it is ready even when called during the
// start-up of other static objects.
std::function<DateFormatEnum()>& dateSource() {
  static std::function<DateFormatEnum()> source;
  return source;
}

std::function<TimeFormatEnum()>& timeSource() {
  static std::function<TimeFormatEnum()> source;
  return source;
}

ChangeNotifier& patternChangeNotifier() {
  static ChangeNotifier notifier;
  return notifier;
}

// Falls back to the mmmDy pattern while no source is set. As the source is asked every time, a
// changed preference applies from the next call.
std::string_view datePattern() {
  const auto& source = dateSource();
  return wireString(source ? source() : DateFormatEnum::mmmDy);
}

std::string_view timePattern() { return wireString(DateFormatterUtil::userTimeFormat()); }

// The search resumes behind the inserted text, so a replacement is never scanned again. The text
// to find must not be empty: it would match at every position and the loop would not end.
std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
  for (std::size_t pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + to.size())) {
    text.replace(pos, from.size(), to);
  }
  return text;
}

}  // namespace

// Replaces both sources together; an empty function brings back that format's default. Call
// patternsChanged afterwards if listeners should refresh.
void DateFormatterUtil::setUserPreferenceSource(std::function<DateFormatEnum()> dateFormat,
                                                std::function<TimeFormatEnum()> timeFormat) {
  dateSource() = std::move(dateFormat);
  timeSource() = std::move(timeFormat);
}

void DateFormatterUtil::patternsChanged() { patternChangeNotifier().notifyListeners(); }

ListenerId DateFormatterUtil::addPatternListener(std::function<void()> listener) {
  return patternChangeNotifier().addListener(std::move(listener));
}

void DateFormatterUtil::removePatternListener(ListenerId id) { patternChangeNotifier().removeListener(id); }

TimeFormatEnum DateFormatterUtil::userTimeFormat() {
  const auto& source = timeSource();
  return source ? source() : TimeFormatEnum::jm;
}

std::string DateFormatterUtil::customDateFormat(const DateTime& value, std::string_view pattern) {
  if (pattern.empty()) return {};
  // One cache per thread needs no lock, and a formatter is built only once for each pattern. The
  // transparent std::less<> lets find take the string_view without creating a string.
  thread_local std::map<std::string, DateFormat, std::less<>> cache;
  auto it = cache.find(pattern);
  if (it == cache.end()) it = cache.emplace(std::string(pattern), DateFormat(std::string(pattern), "en")).first;
  return it->second.format(value);
}

// Replaces the letters wherever they occur, not just in the day period, so it is applied here only
// to text holding nothing but a time: "9:05 am" becomes "9:05 AM".
std::string DateFormatterUtil::toAMPMUpperCase(std::string text) {
  return replaceAll(replaceAll(std::move(text), "am", "AM"), "pm", "PM");
}

std::string DateFormatterUtil::userPreferTimeFormat(const DateTime& value) {
  return toAMPMUpperCase(customDateFormat(value, timePattern()));
}

std::string DateFormatterUtil::userPreferDateFormat(const std::optional<DateTime>& value) {
  if (!value) return {};
  return customDateFormat(*value, datePattern());
}

// The date shown is that of end; start contributes only its time.
std::string DateFormatterUtil::userPreferDayHFromAndTo(const DateTime& start, const DateTime& end) {
  return customDateFormat(end, "dd, EEE MMM") + "  " + customDateFormat(start, timePattern()) + " - " +
         customDateFormat(end, timePattern());
}

std::string DateFormatterUtil::userPreferDateFormatAMPMDayMonthDate(const DateTime& value) {
  return customDateFormat(value, timePattern()) + ", " + customDateFormat(value, datePattern());
}

// The separator stays when one side is missing, so an absent start gives " - " followed by the end
// time.
std::string DateFormatterUtil::userPreferHmFromAndTo(const std::optional<DateTime>& start,
                                                     const std::optional<DateTime>& end) {
  return (start ? userPreferTimeFormat(*start) : std::string()) + " - " +
         (end ? userPreferTimeFormat(*end) : std::string());
}

std::string DateFormatterUtil::dateFormatDDddMM(const DateTime& value) { return customDateFormat(value, "EE, dd MMM"); }

std::string DateFormatterUtil::dateFormatMMMMyyyyFromAndTo(const std::optional<DateTime>& start,
                                                           const std::optional<DateTime>& end) {
  // Both ends are required. Half a range would be misleading, so the result is empty.
  if (!start || !end) return {};
  return customDateFormat(*start, "MMMM yyyy") + " - " + customDateFormat(*end, "MMMM yyyy");
}

std::string DateFormatterUtil::timeFormatAMPM(const std::optional<DateTime>& value) {
  if (!value) return {};
  return toAMPMUpperCase(customDateFormat(*value, "h:mm a"));
}

std::string DateFormatterUtil::dayAndMonth(const DateTime& value) { return customDateFormat(value, "dd MMM"); }

std::string DateFormatterUtil::dateFormatEEEdMMMM(const DateTime& value) {
  return customDateFormat(value, "EEE, d MMMM");
}

std::string DateFormatterUtil::userPreferDayToDay(const DateTime& value) { return customDateFormat(value, "EE dd, MMM"); }

std::string DateFormatterUtil::dateFormatMMDDyyyy(const DateTime& value) {
  return customDateFormat(value, "MMM dd, yyyy");
}

// Gives "9:05am" for five past nine in the morning: spaces are removed and letters lowered.
std::string DateFormatterUtil::dateFormatCompactDueTime(const DateTime& value) {
  std::string text = customDateFormat(value, "h:mm a");
  std::string out;
  // Works byte by byte and skips only the plain space. The unsigned type matters, since tolower is
  // undefined for negative values, which bytes of multi-byte characters could otherwise be. Such
  // spaces are removed afterwards as whole sequences.
  for (unsigned char c : text) {
    if (c == ' ') continue;
    out.push_back(static_cast<char>(std::tolower(c)));
  }
  // ICU may put a narrow no-break space (U+202F, UTF-8 E2 80 AF) before the period.
  return replaceAll(replaceAll(std::move(out), "\xE2\x80\xAF", ""), "\xC2\xA0", "");
}

}  // namespace plannora
