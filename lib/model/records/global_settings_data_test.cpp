/*
 * Tests for the settings reader, writer and envelope. JSON text goes through one helper into
 * GlobalSettingsData::fromJson, and the result is compared field by field, row by row from a table
 * of odd values, or expected to throw. The writer is checked starting from the empty settings,
 * which also serve as the expected value when an envelope carries no data.
 */
#include "lib/model/records/global_settings_data.h"

#include <gtest/gtest.h>

#include "platform/core/json.h"
#include "platform/core/zone_pin_testing.h"

namespace plannora {
namespace global_settings_data_test {
namespace {

GlobalSettingsData read(std::string_view text) { return GlobalSettingsData::fromJson(json::decode(text)); }

// One sample sets nearly every option to a value that matches, so each check shows a match and not
// a default. "XYZ" is the deliberate exception. The default time carries no offset, hence the
// pinned zone; London is at UTC+0 in January, so 09:00 is hour 9 either way.
TEST(GlobalSettingsData, ReadsOptionsByTheirOwnRules) {
  ZonePin zone("Europe/London");
  auto s = read(R"({"default_time":"2025-01-01T09:00:00","first_day":"SUN","duration":60,
      "rotation_schedule":"WEEK_ROTATION","days_to_display":3,"start_week":"WEEKC","no_of_weeks":2,
      "dark_mode":"ON","number_of_days":5,"start_day":"B","days":["MON","WED","XYZ"],"country":"united kingdom",
      "date_format":"d MMM, y","time_format":"hm","academic_interval_name":"Semester",
      "taught_session_name":"LESSONS","days_off_name":"DAYS_OFF","fix_calendars":true,"task_confetti":true,
      "bump_day_rotation":true})");
  // The extra parentheses are needed: the preprocessor does not group by braces, so the comma
  // inside them would split the macro's arguments.
  EXPECT_EQ(s.firstDay, (DayOfWeekModel{"Sunday", DayOfWeekEnum::sun}));
  // ASSERT, not EXPECT: the test must stop here, because the next line dereferences the optional.
  ASSERT_TRUE(s.defaultTime);
  EXPECT_EQ(s.defaultTime->hour(), 9);
  EXPECT_EQ(s.duration, (CustomDurationModel{"60 minutes", 60}));
  EXPECT_EQ(s.rotationSchedule.value, RotationScheduleTypeEnum::weekly);
  EXPECT_EQ(s.daysToDisplay.value, 3);
  EXPECT_EQ(s.startWeek, (LetteredDayAlphabetsModel{"Week C", "WEEKC"}));
  EXPECT_EQ(s.noOfWeeks.value, 2);
  EXPECT_EQ(s.darkMode.theme, "dark");
  EXPECT_EQ(s.startDay.value, "B");
  ASSERT_EQ(s.days.size(), 3u);
  EXPECT_EQ(s.days[0].value, DayOfWeekEnum::mon);
  EXPECT_EQ(s.days[1].value, DayOfWeekEnum::wed);
  // An unknown day keeps its place as the none option instead of being dropped, so three texts
  // give three entries.
  EXPECT_EQ(s.days[2].value, DayOfWeekEnum::none);
  EXPECT_EQ(s.country.name, "United Kingdom");
  // The key keeps the lower-case form while the name is the display form.
  EXPECT_EQ(s.country.key, "united kingdom");
  EXPECT_EQ(s.dateFormat.value, DateFormatEnum::dMMMy);
  EXPECT_EQ(s.timeFormat.value, TimeFormatEnum::hm);
  EXPECT_EQ(s.taughtSessionName.label, "Lessons");
  EXPECT_EQ(s.daysOffName.label, "Days Off");
  // bumpHoliday is filled from "bump_day_rotation"; the key and the field have different names.
  EXPECT_TRUE(s.fixCalendars && s.taskConfetti && s.bumpHoliday);
}

TEST(GlobalSettingsData, UnmatchedValuesTakeTheirDefaults) {
  // Each row needs "default_time" to get past the required check; "x" is text but no time, so it
  // satisfies the check and leaves the field empty. The checks are lambdas without captures, which
  // is what lets them convert to plain function pointers.
  struct Case {
    const char* note;
    const char* json;
    bool (*check)(const GlobalSettingsData&);
  } cases[] = {
      {"time pattern is not the identifier", R"({"default_time":"x","time_format":"HH.mm"})",
       [](const GlobalSettingsData& s) { return s.timeFormat.value == TimeFormatEnum::none && s.timeFormat.label.empty(); }},
      {"duration off the 5-minute grid", R"({"default_time":"x","duration":62})",
       [](const GlobalSettingsData& s) { return s.duration.minutes == -1 && s.duration.label.empty(); }},
      {"seven weeks is no option", R"({"default_time":"x","no_of_weeks":7})",
       [](const GlobalSettingsData& s) { return s.noOfWeeks.value == 0; }},
      {"unparsable default time is absent", R"({"default_time":"later"})",
       [](const GlobalSettingsData& s) { return !s.defaultTime.has_value(); }},
      {"missing wording reads Classes and Holiday", R"({"default_time":"x"})",
       [](const GlobalSettingsData& s) { return s.taughtSessionName.label == "Classes" && s.daysOffName.label == "Holiday"; }},
      {"a read without the key shows completed tasks", R"({"default_time":"x"})",
       [](const GlobalSettingsData& s) { return !s.hideDashboardTasks; }},
      {"unknown dark mode is the unlabelled system default", R"({"default_time":"x","dark_mode":"DIM"})",
       [](const GlobalSettingsData& s) { return s.darkMode == unsetDarkMode(); }},
      {"unknown country is empty", R"({"default_time":"x","country":"Atlantis"})",
       [](const GlobalSettingsData& s) { return s.country == CountryModel::empty; }},
  };
  for (const auto& c : cases) {
    // Names the failing row in the output; EXPECT lets the remaining rows run.
    SCOPED_TRACE(c.note);
    EXPECT_TRUE(c.check(read(c.json)));
  }
  // The empty settings hide completed tasks, while a read without the key gives false, as a row
  // above shows.
  EXPECT_TRUE(GlobalSettingsData::empty.hideDashboardTasks);
  EXPECT_FALSE(GlobalSettingsData::empty.defaultTime);
}

TEST(GlobalSettingsData, DefaultTimeIsRequiredAndKindsAreStrict) {
  // The first three samples break "default_time" itself: missing, null, a number. The others give
  // it a readable text, so the throw must come from the second key: text for a number, text for a
  // list, a number for a switch.
  const char* bad[] = {R"({})", R"({"default_time":null})", R"({"default_time":900})",
                       R"({"default_time":"x","duration":"60"})", R"({"default_time":"x","days":"MON"})",
                       R"({"default_time":"x","task_confetti":1})"};
  for (const char* json : bad) {
    SCOPED_TRACE(json);
    EXPECT_THROW(read(json), JsonTypeError);
  }
}

TEST(GlobalSettingsData, WriterKeysAndCopyWith) {
  // Only themeModel is set, so the rest stays as in the empty settings. The check relies on "On"
  // being at index 1 of darkModeList().
  auto s = GlobalSettingsData::empty.copyWith({.themeModel = darkModeList()[1]});
  EXPECT_EQ(s.darkMode.value, ThemeModeEnum::on);
  auto obj = s.toJson();
  std::vector<std::string> keys;
  for (const auto& kv : obj) keys.emplace_back(kv.key());
  // Boost.JSON objects iterate in insertion order, so this fixes the order of the 20 keys as well
  // as their names. A new key in toJson must be added here at the same position.
  EXPECT_EQ(keys, (std::vector<std::string>{"first_day", "default_time", "duration", "rotation_schedule",
                                            "no_of_weeks", "start_week", "days_to_display", "dark_mode", "country",
                                            "date_format", "time_format", "academic_interval_name",
                                            "taught_session_name", "days_off_name", "number_of_days", "start_day",
                                            "days", "task_confetti", "hide_dashboard_tasks", "bump_day_rotation"}));
  EXPECT_EQ(json::encode(obj.at("dark_mode")), R"({"label":"On","value":"ON"})");
  EXPECT_TRUE(obj.at("default_time").is_null());
}

TEST(SettingsScreenResponseModel, MissingDataIsTheEmptySettings) {
  auto r = SettingsScreenResponseModel::fromJson(json::decode(R"({"success":true})"));
  EXPECT_TRUE(r.success);
  EXPECT_EQ(r.statusCode, -1);
  // With no "data" key the required "default_time" is not asked for, and the member's initial
  // value stays.
  EXPECT_EQ(r.data, GlobalSettingsData::empty);
}

}  // namespace
}  // namespace global_settings_data_test
}  // namespace plannora
