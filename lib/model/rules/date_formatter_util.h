#pragma once
// DateFormatterUtil: every date and time the app prints goes through here, so the user's
// chosen date pattern ("MMM d, y", "d MMM, y", "y, MMM d") and time pattern ("h.mm a",
// "HH.mm") apply everywhere. Text is produced with ICU in the "en" locale. The user's
// patterns are read afresh on every call from the preference source, which the storage
// service installs at start-up; until then the defaults ("MMM d, y" and "h.mm a") apply. An
// empty pattern (the `none` choice) formats to empty text. Texts printed before a new choice
// are stale: whoever stores the choice calls patternsChanged(), and the app's root, listening,
// draws every screen again.
//
// Lifetime: static functions; the preference source lives until replaced.
// Threading: UI loop (the ICU formatters are cached per thread).
//
//   DateFormatterUtil::userPreferTimeFormat(DateTime::local(2026, 3, 3, 14, 5));   // "2.05 PM"
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "lib/model/enums/date_format_enum.h"
#include "platform/core/date_time.h"
#include "platform/core/listenable.h"

namespace plannora {

class DateFormatterUtil {
 public:
  // Installs where the user's choices are read from; an empty function restores the default.
  static void setUserPreferenceSource(std::function<DateFormatEnum()> dateFormat,
                                      std::function<TimeFormatEnum()> timeFormat);
  // The user's date or time pattern has just changed: tells every pattern listener.
  static void patternsChanged();
  static ListenerId addPatternListener(std::function<void()> listener);
  static void removePatternListener(ListenerId id);

  // The user's time format as the source gives it now (12-hour `jm` until one is installed).
  static TimeFormatEnum userTimeFormat();
  // The time pattern, then "am"/"pm" upper-cased.
  static std::string userPreferTimeFormat(const DateTime& value);
  // The date pattern; empty for none.
  static std::string userPreferDateFormat(const std::optional<DateTime>& value);
  // End in "dd, EEE MMM", two spaces, start and end in the time pattern joined by " - ".
  static std::string userPreferDayHFromAndTo(const DateTime& start, const DateTime& end);
  // The time pattern, ", ", the date pattern.
  static std::string userPreferDateFormatAMPMDayMonthDate(const DateTime& value);
  static std::string userPreferHmFromAndTo(const std::optional<DateTime>& start, const std::optional<DateTime>& end);
  static std::string dateFormatDDddMM(const DateTime& value);  // "EE, dd MMM"
  // Start and end in "MMMM yyyy" joined by " - "; empty when either is missing.
  static std::string dateFormatMMMMyyyyFromAndTo(const std::optional<DateTime>& start,
                                                 const std::optional<DateTime>& end);
  static std::string timeFormatAMPM(const std::optional<DateTime>& value);  // "h:mm a", upper-cased
  static std::string dayAndMonth(const DateTime& value);                      // "dd MMM"
  static std::string dateFormatEEEdMMMM(const DateTime& value);               // "EEE, d MMMM"
  static std::string userPreferDayToDay(const DateTime& value);               // "EE dd, MMM"
  static std::string dateFormatMMDDyyyy(const DateTime& value);               // "MMM dd, yyyy"
  static std::string customDateFormat(const DateTime& value, std::string_view pattern);
  // "h:mm a" without spaces, lower-cased: "3:05pm".
  static std::string dateFormatCompactDueTime(const DateTime& value);

  // Replaces every "am" with "AM", then every "pm" with "PM".
  static std::string toAMPMUpperCase(std::string text);
};

}  // namespace plannora
