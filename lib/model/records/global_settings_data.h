#pragma once
// GlobalSettingsData: the user's settings, which drive the app's wording and formats: first
// day of the week, default class start and length, the rotation set-up, date and time
// formats, what classes and holidays are called, dark mode and a few switches.
//
// Reading: options are matched exactly (the country ignoring case); an unmatched value gives
// that field's unmatched option, never an error. "default_time" is required: a missing or
// non-text value fails the read, an unparsable text gives no time. A value of the wrong JSON
// kind under any key fails the read.
//
// Writing: toJson holds the option records themselves; each option is written as an object
// {"label", "value"} (the value is the option's wire string, pattern or number), the country
// as {"key", "name"} and the default time as ISO-8601 text or null. "fix_calendars" is not
// written.
//
// Lifetime: a plain value. Threading: any.
#include <optional>
#include <string>
#include <vector>

#include <boost/json.hpp>

#include "lib/model/records/country_model.h"
#include "lib/model/records/date_format_model.h"
#include "lib/model/records/rotation_schedule_model.h"
#include "platform/core/date_time.h"

namespace plannora {

struct GlobalSettingsData {
  DayOfWeekModel firstDay = noneDayOfWeek();
  std::optional<DateTime> defaultTime;
  CustomDurationModel duration = unmatchedDuration();
  RotationScheduleModel rotationSchedule = noneRotationSchedule();
  NumberOfDaysModel daysToDisplay = emptyNumberOfDays();
  LetteredDayAlphabetsModel startWeek = emptyLetter();
  NumberOfDaysModel noOfWeeks = emptyNumberOfDays();
  CustomThemeModel darkMode = unsetDarkMode();
  NumberOfDaysModel numberOfDays = emptyNumberOfDays();
  LetteredDayAlphabetsModel startDay = emptyLetter();
  std::vector<DayOfWeekModel> days;
  CountryModel country;
  DateFormatModel dateFormat = noneDateFormat();
  TimeFormatModel timeFormat = noneTimeFormat();
  std::string academicIntervalName;
  TaughtSessionsModel taughtSessionName = defaultTaughtSessions();
  DaysOffModel daysOffName = defaultDaysOff();
  bool fixCalendars = false;
  bool taskConfetti = false;
  bool hideDashboardTasks = false;
  bool bumpHoliday = false;

  static GlobalSettingsData fromJson(const boost::json::value& json);
  boost::json::object toJson() const;

  // Every field can be replaced; themeModel sets darkMode.
  struct Changes {
    std::optional<DayOfWeekModel> firstDay;
    std::optional<DateTime> defaultTime;
    std::optional<CustomDurationModel> duration;
    std::optional<RotationScheduleModel> rotationSchedule;
    std::optional<NumberOfDaysModel> daysToDisplay;
    std::optional<LetteredDayAlphabetsModel> startWeek;
    std::optional<NumberOfDaysModel> noOfWeeks;
    std::optional<CustomThemeModel> themeModel;
    std::optional<NumberOfDaysModel> numberOfDays;
    std::optional<LetteredDayAlphabetsModel> startDay;
    std::optional<std::vector<DayOfWeekModel>> days;
    std::optional<CountryModel> country;
    std::optional<DateFormatModel> dateFormat;
    std::optional<TimeFormatModel> timeFormat;
    std::optional<std::string> academicIntervalName;
    std::optional<TaughtSessionsModel> taughtSessionName;
    std::optional<DaysOffModel> daysOffName;
    std::optional<bool> fixCalendars;
    std::optional<bool> taskConfetti;
    std::optional<bool> hideDashboardTasks;
    std::optional<bool> bumpHoliday;
  };
  GlobalSettingsData copyWith(const Changes& changes) const;

  // The reader's defaults, except that completed tasks are hidden on the dashboard.
  static const GlobalSettingsData empty;
  // The same value built on demand (safe during static initialisation).
  static GlobalSettingsData makeEmpty() {
    GlobalSettingsData s;
    s.hideDashboardTasks = true;
    return s;
  }

  bool operator==(const GlobalSettingsData&) const = default;
};

// The settings envelope: success false, path empty, status code -1 and the empty settings when
// missing.
struct SettingsScreenResponseModel {
  bool success = false;
  std::string path;
  int statusCode = -1;
  GlobalSettingsData data = GlobalSettingsData::makeEmpty();

  static SettingsScreenResponseModel fromJson(const boost::json::value& json);
  boost::json::object toJson() const;
  static const SettingsScreenResponseModel empty;
  bool operator==(const SettingsScreenResponseModel&) const = default;
};

}  // namespace plannora
