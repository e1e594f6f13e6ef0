/*
 * Supplies the fixed choices of the settings screens. Each list function returns a reference to a
 * function-local static that is built on the first call, so the reference stays valid and later
 * calls cost nothing. Most lists are written out by hand; the reminder times come from the enum's
 * table and the class lengths from a loop. durationFromMinutes searches that last list to turn a
 * stored number back into an option.
 */
#include "lib/model/records/date_format_model.h"

namespace plannora {

// The labels show one date, 1 January 2022, in each of the three layouts, so the label itself is
// the preview.
const std::vector<DateFormatModel>& dateFormatList() {
  static const std::vector<DateFormatModel> list{{"Jan 1, 2022", DateFormatEnum::mmmDy},
                                                 {"1 Jan, 2022", DateFormatEnum::dMMMy},
                                                 {"2022, Jan 1", DateFormatEnum::yMMMd}};
  return list;
}

const std::vector<TimeFormatModel>& timeFormatList() {
  static const std::vector<TimeFormatModel> list{{"12 hrs (Eg. 3pm)", TimeFormatEnum::jm},
                                                 {"24 hrs (Eg. 15:00)", TimeFormatEnum::hm}};
  return list;
}

const std::vector<TaughtSessionsModel>& taughtSessionsList() {
  static const std::vector<TaughtSessionsModel> list{{"Lessons", TaughtSessionsEnum::lessons},
                                                     {"Classes", TaughtSessionsEnum::classes}};
  return list;
}

// defaultDaysOff() has the same value as the first entry but the label "Holiday", and equality
// includes the label, so the two do not compare equal. Match on value to find the selected entry.
const std::vector<DaysOffModel>& daysOffList() {
  static const std::vector<DaysOffModel> list{{"Holidays", DaysOffEnum::holidays},
                                              {"Vacations", DaysOffEnum::vacations},
                                              {"Days Off", DaysOffEnum::daysOff}};
  return list;
}

const std::vector<RemindMeBeforeModel>& remindMeBeforeList() {
  static const std::vector<RemindMeBeforeModel> list = [] {
    std::vector<RemindMeBeforeModel> out;
    // Follows the order of the enum's table and uses the wire string as the label, so a new table
    // entry appears in the picker without a change here. The none entry is left out because it is
    // not a choice.
    for (const auto& e : enumEntries<RemindMeBeforeEnum>())
      if (e.value != RemindMeBeforeEnum::none) out.push_back({std::string(e.wire), e.value});
    return out;
  }();
  return list;
}

const std::vector<ShowCompletedTasksOnDashboardModel>& showCompletedTasksOnDashboardList() {
  // Uses the struct's own factories, so a setting made with empty() or off() compares equal to its
  // list entry.
  static const std::vector<ShowCompletedTasksOnDashboardModel> list{ShowCompletedTasksOnDashboardModel::empty(),
                                                                    ShowCompletedTasksOnDashboardModel::off()};
  return list;
}

const std::vector<TaskCompletionConfettiModel>& taskCompletionConfettiList() {
  static const std::vector<TaskCompletionConfettiModel> list{{"On", TaskCompletionConfetti::on},
                                                             {"Off", TaskCompletionConfetti::off}};
  return list;
}

// The system-default entry also carries the theme "light", so the theme text alone cannot tell it
// from "Off"; the value can.
const std::vector<CustomThemeModel>& darkModeList() {
  static const std::vector<CustomThemeModel> list{{"Use system default", ThemeModeEnum::systemDefault, "light"},
                                                  {"On", ThemeModeEnum::on, "dark"},
                                                  {"Off", ThemeModeEnum::off, "light"}};
  return list;
}

const std::vector<ICalendarTypeModel>& iCalendarTypeList() {
  // Each link is the provider's own help page on finding or exporting a calendar's iCal address.
  static const std::vector<ICalendarTypeModel> list{
      {"Apple Calendar", ICalendarsTypeEnum::apple, "https://support.apple.com/guide/calendar/share-calendars-icl1008/mac"},
      {"Blackboard", ICalendarsTypeEnum::blackboard, "https://help.blackboard.com/Learn/Student/Ultra/Calendar"},
      {"Canvas", ICalendarsTypeEnum::canvas, "https://community.canvaslms.com/t5/Student-Guide/How-do-I-subscribe-to-the-Calendar-feed-using-Google-Calendar-as/ta-p/535"},
      {"Google Classroom", ICalendarsTypeEnum::classroom, "https://support.google.com/edu/classroom/answer/6149237"},
      {"Microsoft Teams", ICalendarsTypeEnum::microsoft, "https://support.microsoft.com/office/share-your-calendar-in-outlook-on-the-web-7ecef8ae-139c-40d9-bae2-a23977ee58d5"},
      {"Google Calendar", ICalendarsTypeEnum::google, "https://support.google.com/calendar/answer/37648"},
      {"PowerSchool", ICalendarsTypeEnum::powerSchool, "https://support.powerschool.com/"},
      {"Moodle", ICalendarsTypeEnum::moodle, "https://docs.moodle.org/en/Calendar_export"}};
  return list;
}

const std::vector<CustomDurationModel>& customDurationList() {
  static const std::vector<CustomDurationModel> list = [] {
    std::vector<CustomDurationModel> out;
    // Both ends are included: (120 - 15) / 5 + 1 gives 22 options, from "15 minutes" to "120
    // minutes".
    for (int m = 15; m <= 120; m += 5) out.push_back({std::to_string(m) + " minutes", m});
    return out;
  }();
  return list;
}

// Needs an exact match and does no rounding: 45 gives "45 minutes", while 47, 10 or 125 give
// unmatchedDuration() with an empty label and -1. The comparison is made in 64 bits, so a huge
// number cannot wrap round to a listed one.
CustomDurationModel durationFromMinutes(std::int64_t minutes) {
  return findOption(customDurationList(), [&](const auto& o) { return o.minutes == minutes; }, unmatchedDuration());
}

}  // namespace plannora
