// The repeat panel: the three independent sets, the weekday toggle order, the ordinal texts,
// the validators and what a host form takes from a panel state.
#include "lib/features/editors/repeat_setting_bottom_sheet_cubit.h"

#include <gtest/gtest.h>

#include "platform/ui/testing/widget_tester.h"

namespace plannora {
namespace repeat_setting_bottom_sheet_cubit_test {
namespace {

// Indexes the list by the enum's numeric value without a bounds check, so these tests hold only
// while repeatingTypeList() stands in the same order as RepeatingType. A reordered list would make
// them pick another type.
RepeatingTypeModel repeatType(RepeatingType t) { return repeatingTypeList()[static_cast<int>(t)]; }

// Turns weekdays into plain strings in their stored order, so an expectation can be written as a
// literal list and checks the picking order as well as the choice.
std::vector<std::string> wires(const std::vector<DayOfWeekModel>& days) {
  std::vector<std::string> out;
  for (const auto& d : days) out.emplace_back(wireString(d.value));
  return out;
}

TEST(RepeatSettingBottomSheetCubit, StartsDailyWithEmptySetsAndTodaysMonthDay) {
  ui::WidgetTester tester;  // the clock reads 2025-03-10
  // Has to come after the tester: the default selectedMonthDay calls DateTime::now() while the
  // state is being constructed, and the tester's date of 10 March is what makes it 10.
  auto panel = std::make_shared<RepeatSettingBottomSheetCubit>();
  EXPECT_EQ(panel->state().selectedRepeating.label, "Daily");
  EXPECT_EQ(panel->state().selectedMonthDay, 10);
  EXPECT_FALSE(panel->state().selectedDayTime);
  EXPECT_TRUE(panel->state().selectedRepeatDay.empty());
  panel->close();
}

// Fills the weekly set, leaves it for the daily one and comes back. A value that leaked between
// the sets, or was dropped by a switch, shows up in one of the three selections.
TEST(RepeatSettingBottomSheetCubit, EachTypeKeepsItsOwnTimeAndDatesAcrossSwitches) {
  ui::WidgetTester tester;
  auto panel = std::make_shared<RepeatSettingBottomSheetCubit>();
  panel->onRepeatingChangeListener(repeatType(RepeatingType::week));
  panel->onWeekTimeChange({9, 15});
  panel->onWeekStartDateChange(DateTime::local(2025, 3, 10));
  panel->onWeekEndDateChange(DateTime::local(2025, 6, 30));
  panel->onWeekRepeatDaySelectListener(dayOfWeekFromWire("WED"));
  panel->onRepeatingChangeListener(repeatType(RepeatingType::day));
  panel->onDayTimeChange({7, 0});

  // The state still holds WED here, but the selection of a daily repeat leaves it out. The start
  // is empty too, although the weekly set has one.
  RepeatSelection daily = repeatSelectionOf(panel->state());
  EXPECT_EQ(daily.type.label, "Daily");
  EXPECT_EQ(daily.time, (TimeOfDay{7, 0}));
  EXPECT_FALSE(daily.start);
  EXPECT_TRUE(daily.days.empty()) << "weekdays belong to a weekly repeat only";

  // Nothing is entered again after this switch, so 9:15, both dates and WED can only come from the
  // weekly set kept in the state.
  panel->onRepeatingChangeListener(repeatType(RepeatingType::week));
  RepeatSelection weekly = repeatSelectionOf(panel->state());
  EXPECT_EQ(weekly.time, (TimeOfDay{9, 15}));
  EXPECT_EQ(weekly.start, DateTime::local(2025, 3, 10));
  EXPECT_EQ(weekly.end, DateTime::local(2025, 6, 30));
  EXPECT_EQ(wires(weekly.days), std::vector<std::string>{"WED"});

  panel->onRepeatingChangeListener(repeatType(RepeatingType::month));
  panel->onMonthDaySelect(31);
  // No time was given to the monthly set, so neither the daily 7:00 nor the weekly 9:15 may appear
  // in it.
  RepeatSelection monthly = repeatSelectionOf(panel->state());
  EXPECT_FALSE(monthly.time);
  EXPECT_EQ(monthly.monthDay, 31) << "31 is offered whatever the month";
  EXPECT_TRUE(monthly.days.empty());
  panel->close();
}

TEST(RepeatSettingBottomSheetCubit, WeekdayToggleRemovesAChosenDayAndAppendsANewOne) {
  ui::WidgetTester tester;
  auto panel = std::make_shared<RepeatSettingBottomSheetCubit>();
  struct Step {
    const char* tap;
    std::vector<std::string> after;
  };
  // All steps run on one panel, so each expected list builds on the one before. The fourth tap
  // takes FRI out from the front, leaving MON, WED; the fifth puts it at the end, which shows that
  // its old position is not remembered.
  const Step steps[] = {{"FRI", {"FRI"}},
                        {"MON", {"FRI", "MON"}},
                        {"WED", {"FRI", "MON", "WED"}},
                        {"FRI", {"MON", "WED"}},
                        {"FRI", {"MON", "WED", "FRI"}}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.tap);
    panel->onWeekRepeatDaySelectListener(dayOfWeekFromWire(step.tap));
    EXPECT_EQ(wires(panel->state().selectedRepeatDay), step.after);
  }
  panel->close();
}

TEST(RepeatSettingBottomSheetCubit, AnEntrysPanelFillsOnlyTheSetOfItsType) {
  ui::WidgetTester tester;
  // The month day of 22 differs from the tester's date, the 10th, so a state that fell back to its
  // default day would fail the check below.
  auto state = RepeatSettingBottomSheetState::forEntry(RepeatingType::month, TimeOfDay{18, 30},
                                                       DateTime::local(2025, 1, 1), DateTime::local(2025, 12, 31),
                                                       {}, 22);
  auto panel = std::make_shared<RepeatSettingBottomSheetCubit>(state);
  EXPECT_EQ(panel->state().selectedRepeating.label, "Monthly");
  EXPECT_EQ(panel->state().selectedMonthTime, (TimeOfDay{18, 30}));
  EXPECT_EQ(panel->state().selectedMonthStartDate, DateTime::local(2025, 1, 1));
  EXPECT_FALSE(panel->state().selectedDayTime);
  EXPECT_FALSE(panel->state().selectedWeekStartDate);
  EXPECT_EQ(panel->state().selectedMonthDay, 22);
  panel->close();
}

TEST(RepeatSettingTexts, OrdinalSuffixes) {
  struct Row {
    int day;
    const char* text;
  };
  // Covers the plain endings 1 to 3, the exceptions 11 to 13, and 21 to 23 and 31, where the last
  // digit decides again.
  const Row rows[] = {{1, "1st"},   {2, "2nd"},   {3, "3rd"},   {4, "4th"},   {11, "11th"}, {12, "12th"},
                      {13, "13th"}, {21, "21st"}, {22, "22nd"}, {23, "23rd"}, {30, "30th"}, {31, "31st"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.day);
    EXPECT_EQ(std::to_string(row.day) + ordinalSuffix(row.day), row.text);
  }
  EXPECT_EQ(monthDayHeaderText(22), "The 22nd of every month");
}

TEST(RepeatSettingValidators, DatesAndWeekdays) {
  ui::WidgetTester tester;
  // The start carries 15:00 on purpose. An end at midnight of the same day is fifteen hours
  // earlier as an instant, yet must pass because only the calendar day counts.
  const DateTime start = DateTime::local(2025, 3, 10, 15, 0);
  struct Row {
    const char* note;
    std::optional<DateTime> start, end;
    std::string startMessage, endMessage;
  };
  // In the last row the end passes without a start to compare with; the missing start is reported
  // by its own validator, so the user sees one message and not two.
  const Row rows[] = {
      {"nothing chosen", std::nullopt, std::nullopt, "Please select date", "Please select date"},
      {"end on the start day, earlier in that day", start, DateTime::local(2025, 3, 10), "", ""},
      {"end one day before the start", start, DateTime::local(2025, 3, 9), "", "End date can't be before start date"},
      {"end after the start", start, DateTime::local(2025, 4, 1), "", ""},
      {"an end without a start", std::nullopt, DateTime::local(2025, 4, 1), "Please select date", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.note);
    EXPECT_EQ(validateRepeatStartDate(row.start), row.startMessage);
    EXPECT_EQ(validateRepeatEndDate(row.start, row.end), row.endMessage);
  }
  EXPECT_EQ(validateRepeatDays({}), "Please select day");
  EXPECT_EQ(validateRepeatDays({dayOfWeekFromWire("TUE")}), "");
}

}  // namespace
}  // namespace repeat_setting_bottom_sheet_cubit_test
}  // namespace plannora
