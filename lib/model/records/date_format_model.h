#pragma once
// Option lists of the settings screens: date and time formats, class and holiday wording,
// reminder lead times, dashboard and confetti switches, dark mode, iCal providers and the
// default class length.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lib/model/enums/date_format_enum.h"
#include "lib/model/records/choice_chip_base_model.h"

namespace plannora {

using DateFormatModel = ChoiceChipBaseModel<DateFormatEnum>;
using TaughtSessionsModel = ChoiceChipBaseModel<TaughtSessionsEnum>;
using DaysOffModel = ChoiceChipBaseModel<DaysOffEnum>;
using RemindMeBeforeModel = ChoiceChipBaseModel<RemindMeBeforeEnum>;
using TaskCompletionConfettiModel = ChoiceChipBaseModel<TaskCompletionConfetti>;

// Its option key is the format's wire string (the pattern).
struct TimeFormatModel {
  std::string label;
  TimeFormatEnum value = TimeFormatEnum::none;
  std::string key() const { return std::string(wireString(value)); }
  bool operator==(const TimeFormatModel&) const = default;
};

struct ShowCompletedTasksOnDashboardModel {
  std::string label;
  ShowCompletedTasksOnDashboard value = ShowCompletedTasksOnDashboard::show;
  bool operator==(const ShowCompletedTasksOnDashboardModel&) const = default;
  static ShowCompletedTasksOnDashboardModel empty() { return {"Show", ShowCompletedTasksOnDashboard::show}; }
  static ShowCompletedTasksOnDashboardModel off() { return {"Hide", ShowCompletedTasksOnDashboard::hide}; }
};

// A dark-mode choice and the app theme it selects ("light" or "dark").
struct CustomThemeModel {
  std::string label;
  ThemeModeEnum value = ThemeModeEnum::systemDefault;
  std::string theme = "light";
  bool operator==(const CustomThemeModel&) const = default;
};

// An iCal provider with the web page that explains where it shows its feed address.
struct ICalendarTypeModel {
  std::string label;
  ICalendarsTypeEnum value = ICalendarsTypeEnum::none;
  std::string link;
  bool operator==(const ICalendarTypeModel&) const = default;
};

// A default class length option.
struct CustomDurationModel {
  std::string label;
  int minutes = -1;
  std::string key() const { return std::to_string(minutes); }
  bool operator==(const CustomDurationModel&) const = default;
};

// "Jan 1, 2022", "1 Jan, 2022", "2022, Jan 1".
const std::vector<DateFormatModel>& dateFormatList();
inline DateFormatModel noneDateFormat() { return {"", DateFormatEnum::none}; }
// "12 hrs (Eg. 3pm)", "24 hrs (Eg. 15:00)".
const std::vector<TimeFormatModel>& timeFormatList();
inline TimeFormatModel noneTimeFormat() { return {"", TimeFormatEnum::none}; }
// "Lessons", "Classes".
const std::vector<TaughtSessionsModel>& taughtSessionsList();
// "Holidays", "Vacations", "Days Off".
const std::vector<DaysOffModel>& daysOffList();
// The wording used before settings load: "Classes" and "Holiday".
inline TaughtSessionsModel defaultTaughtSessions() { return {"Classes", TaughtSessionsEnum::classes}; }
inline DaysOffModel defaultDaysOff() { return {"Holiday", DaysOffEnum::holidays}; }
// "5 Minutes" .. "7 Days".
const std::vector<RemindMeBeforeModel>& remindMeBeforeList();
const std::vector<ShowCompletedTasksOnDashboardModel>& showCompletedTasksOnDashboardList();
// "On", "Off".
const std::vector<TaskCompletionConfettiModel>& taskCompletionConfettiList();
// "Use system default" (light), "On" (dark), "Off" (light).
const std::vector<CustomThemeModel>& darkModeList();
// The unlabelled system-default option a settings record without a known choice gets.
inline CustomThemeModel unsetDarkMode() { return {"", ThemeModeEnum::systemDefault, "light"}; }
// The eight providers in display order.
const std::vector<ICalendarTypeModel>& iCalendarTypeList();
inline ICalendarTypeModel unsetICalendarType() { return {"Select your calendar type", ICalendarsTypeEnum::none, ""}; }
// 15, 20 .. 120 minutes.
const std::vector<CustomDurationModel>& customDurationList();
inline CustomDurationModel unmatchedDuration() { return {"", -1}; }
CustomDurationModel durationFromMinutes(std::int64_t minutes);

}  // namespace plannora
