// The "New Time" sheet's state holder: how it opens for a new slot (times from the settings,
// the day kind locked to the existing slots) or for an existing one, its checks per rotation
// kind, the slot it builds (seconds dropped), and clearing.
#include "lib/features/schedule/new_time/rotational_schedule_bottom_sheet_cubit.h"

#include <gtest/gtest.h>

namespace plannora {
namespace rotational_schedule_bottom_sheet_cubit_test {
namespace {

// Builds a local time on the fixed day 2025-01-01, so the tests can compare whole DateTime values.
// Seconds default to zero, which makes at(9, 0, 30) and at(9) differ only in the part that a save
// drops.
DateTime at(int hour, int minute = 0, int second = 0) { return DateTime::local(2025, 1, 1, hour, minute, second); }
// Uses the numeric value of the enumerator as an index, so the list has to keep the order of the
// enum. With another order the tests would pick the wrong day without any error.
const DayOfWeekModel& weekday(DayOfWeekEnum day) { return dayOfWeekList()[static_cast<std::size_t>(day)]; }
// Searches by value and so doesn't depend on the order of the list. A missing kind throws, which
// ends the test as failed instead of letting it go on with a wrong kind.
const NewTimeDayTypeModel& kind(NewTimeDayTypeEnum k) {
  for (const auto& m : newTimeDayTypeList())
    if (m.value == k) return m;
  throw std::logic_error("no such day kind");
}

// A new slot opened with these settings runs from 9:00 to 9:50, the default time plus 50 minutes.
// Only the rotation differs between callers.
GlobalSettingsData settings(RotationScheduleTypeEnum rotation) {
  GlobalSettingsData s;
  s.defaultTime = at(9);
  s.duration = {"", 50};
  s.rotationSchedule = {"", rotation};
  s.startDay = {"C", "C"};
  s.numberOfDays = {"", 4};
  return s;
}

// The weekday case puts a letter slot second and still expects dayOfWeek, which shows that later
// slots have no say in the lock.
TEST(NewTimeSheet, TheLockedDayKindIsTheFirstSlots) {
  struct Case {
    const char* note;
    std::vector<RotationalDate> slots;
    // An empty optional means there is no lock. That is different from NewTimeDayTypeEnum::none,
    // which is a lock that is present but stands for no day kind.
    std::optional<NewTimeDayTypeEnum> expected;
  };
  const std::vector<Case> cases = {
      {"no slot: nothing locked", {}, std::nullopt},
      {"weekday slots", {RotationalDate{.type = "DAY_OF_WEEK"}, RotationalDate{.type = "ROTATION_DAY"}}, NewTimeDayTypeEnum::dayOfWeek},
      {"letter slots", {RotationalDate{.type = "ROTATION_DAY"}}, NewTimeDayTypeEnum::rotational},
      {"a week slot matches no day kind", {RotationalDate{.type = "WEEKA"}}, NewTimeDayTypeEnum::none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    const auto locked = lockedDayTypeOf(c.slots);
    // Both optionals must agree before the values are compared, as c.expected is dereferenced
    // below whenever locked holds a value.
    ASSERT_EQ(locked.has_value(), c.expected.has_value());
    if (locked) EXPECT_EQ(locked->value, *c.expected);
  }
}

TEST(NewTimeSheet, OpensForANewSlotWithTheSettingsTimesAndTheLockedKind) {
  auto cubit = std::make_shared<RotationalScheduleBottomSheetCubit>();
  // Passing no slot is what selects the newItem mode; the times then come from the settings.
  cubit->setSelectedTimeAndGeneralSettings(std::nullopt, settings(RotationScheduleTypeEnum::lettered),
                                           kind(NewTimeDayTypeEnum::dayOfWeek));
  const auto& s = cubit->state();
  EXPECT_EQ(s.stateMode, NewTimeStateMode::newItem);
  EXPECT_EQ(s.selectedDayType.value, NewTimeDayTypeEnum::dayOfWeek) << "preselects the existing slots' kind";
  EXPECT_EQ(s.startDate, at(9));
  EXPECT_EQ(s.endTime, at(9, 50));
  // The end follows every start change.
  cubit->onEndTimeChangeListener(at(11));
  // The end was set by hand to 11:00 just before. Shifting it along with the start would give
  // 12:00; the expected 10:50 shows that it is worked out again as start plus 50 minutes.
  cubit->onStartTimeChangeListener(at(10));
  EXPECT_EQ(cubit->state().endTime, at(10, 50));
}

TEST(NewTimeSheet, OpensForAnExistingSlotWithItsChoices) {
  auto cubit = std::make_shared<RotationalScheduleBottomSheetCubit>();
  // The slot lasts 45 minutes while the settings say 50, so an end of 8:45 can only come from the
  // slot itself; the settings would give 8:50.
  const RotationalDate slot{.type = "ROTATION_DAY", .days = {"A", "C"}, .startTime = at(8), .endTime = at(8, 45)};
  cubit->setSelectedTimeAndGeneralSettings(slot, settings(RotationScheduleTypeEnum::lettered), kind(NewTimeDayTypeEnum::rotational));
  const auto& s = cubit->state();
  EXPECT_EQ(s.stateMode, NewTimeStateMode::update);
  EXPECT_EQ(s.prevItem, slot);
  EXPECT_EQ(s.startDate, at(8));
  EXPECT_EQ(s.endTime, at(8, 45));
  EXPECT_EQ(s.selectedDayType.value, NewTimeDayTypeEnum::rotational);
  // The size is asserted first because the next line reads index 1. Finding "C" there also shows
  // that the letters keep the order of the slot.
  ASSERT_EQ(s.selectedLetteredDays.size(), 2u);
  EXPECT_EQ(s.selectedLetteredDays[1].value, "C");
}

TEST(NewTimeSheet, ChecksPerRotationKind) {
  struct Case {
    const char* note;
    RotationScheduleTypeEnum rotation;
    std::function<void(RotationalScheduleBottomSheetCubit&)> pick;
    std::vector<std::string> expected;
  };
  // An empty expected list means the form is valid. Where several checks fail, all their messages
  // are expected, in order: the week rotation names the week before the days.
  const std::vector<Case> cases = {
      {"day rotation, nothing chosen", RotationScheduleTypeEnum::lettered, [](auto&) {}, {"Day Type is required"}},
      {"day rotation, letters kind without letters", RotationScheduleTypeEnum::lettered,
       [](auto& c) { c.onDayTypeChangeListener(kind(NewTimeDayTypeEnum::rotational)); }, {"Rotation Days are required"}},
      {"day rotation, weekdays kind without days", RotationScheduleTypeEnum::lettered,
       [](auto& c) { c.onDayTypeChangeListener(kind(NewTimeDayTypeEnum::dayOfWeek)); }, {"Days of Week are required"}},
      {"day rotation, letters chosen", RotationScheduleTypeEnum::lettered,
       [](auto& c) {
         // The kind alone would still give "Rotation Days are required", as the letters case above
         // shows. Adding one letter is what clears the message.
         c.onDayTypeChangeListener(kind(NewTimeDayTypeEnum::rotational));
         c.onRotationDaysAddedListener({"A", "A"});
       },
       {}},
      {"week rotation, nothing chosen", RotationScheduleTypeEnum::weekly, [](auto&) {},
       {"Rotation Week is required", "Days of Week are required"}},
      {"fixed: only the times", RotationScheduleTypeEnum::fixed, [](auto&) {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    auto cubit = std::make_shared<RotationalScheduleBottomSheetCubit>();
    // No lock is passed, so a day rotation opens without a day kind and the first case can report
    // it as missing.
    cubit->setSelectedTimeAndGeneralSettings(std::nullopt, settings(c.rotation), std::nullopt);
    c.pick(*cubit);
    EXPECT_EQ(newTimeSheetMessages(cubit->state(), c.rotation), c.expected);
  }
}

TEST(NewTimeSheet, SavesTheSlotToTheMinute) {
  struct Case {
    const char* note;
    RotationScheduleTypeEnum rotation;
    std::function<void(RotationalScheduleBottomSheetCubit&)> pick;
    RotationalDate expected;
  };
  const std::vector<Case> cases = {
      {"weekdays of a day rotation, 9:00:30 saved as 9:00", RotationScheduleTypeEnum::lettered,
       [](auto& c) {
         // Wednesday is picked before Monday and the slot is expected to hold WED, MON: days are
         // saved in the order of picking, not of the calendar.
         c.onDayTypeChangeListener(kind(NewTimeDayTypeEnum::dayOfWeek));
         c.onDaysChangedListener(weekday(DayOfWeekEnum::wed));
         c.onDaysChangedListener(weekday(DayOfWeekEnum::mon));
         // The start has to be set before the end, because a start change recalculates the end and
         // would overwrite one chosen earlier. The seconds are cut, not rounded: 10:30:59 is saved
         // as 10:30.
         c.onStartTimeChangeListener(at(9, 0, 30));
         c.onEndTimeChangeListener(at(10, 30, 59));
       },
       RotationalDate{.type = "DAY_OF_WEEK", .days = {"WED", "MON"}, .startTime = at(9), .endTime = at(10, 30)}},
      {"letters; a kind change empties the days picked before", RotationScheduleTypeEnum::lettered,
       [](auto& c) {
         // Friday is picked under the weekday kind and must not turn up in the slot once the kind
         // has changed to letters.
         c.onDayTypeChangeListener(kind(NewTimeDayTypeEnum::dayOfWeek));
         c.onDaysChangedListener(weekday(DayOfWeekEnum::fri));
         c.onDayTypeChangeListener(kind(NewTimeDayTypeEnum::rotational));
         // Adding a letter that is already chosen removes it. D, E, D therefore leaves only E.
         c.onRotationDaysAddedListener({"D", "D"});
         c.onRotationDaysAddedListener({"E", "E"});
         c.onRotationDaysAddedListener({"D", "D"});
       },
       RotationalDate{.type = "ROTATION_DAY", .days = {"E"}, .startTime = at(9), .endTime = at(9, 50)}},
      {"a week of a week rotation", RotationScheduleTypeEnum::weekly,
       [](auto& c) {
         // In a week rotation the type of the slot is the value of the chosen week, here WEEKB,
         // and no day kind needs to be picked.
         c.onRotationWeekChangeListener({"Week B", "WEEKB"});
         c.onDaysChangedListener(weekday(DayOfWeekEnum::tue));
       },
       RotationalDate{.type = "WEEKB", .days = {"TUE"}, .startTime = at(9), .endTime = at(9, 50)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    auto cubit = std::make_shared<RotationalScheduleBottomSheetCubit>();
    cubit->setSelectedTimeAndGeneralSettings(std::nullopt, settings(c.rotation), std::nullopt);
    c.pick(*cubit);
    // The argument tells whether the form passed its checks. With true the slot is built from the
    // state and the state is marked as saved; the next test covers false.
    const auto result = cubit->onSaved(true);
    EXPECT_EQ(result.slot, c.expected);
    EXPECT_EQ(result.type, c.expected.type);
    EXPECT_TRUE(cubit->state().saved);
  }
}

TEST(NewTimeSheet, AnInvalidFormSavesNothingAndClearKeepsTheLock) {
  auto cubit = std::make_shared<RotationalScheduleBottomSheetCubit>();
  cubit->setSelectedTimeAndGeneralSettings(std::nullopt, settings(RotationScheduleTypeEnum::lettered),
                                           kind(NewTimeDayTypeEnum::rotational));
  cubit->onRotationDaysAddedListener({"A", "A"});
  // Plain auto makes a copy here, so the comparison after the refused save is against the old
  // state and not against the live one.
  const auto before = cubit->state();
  EXPECT_TRUE(cubit->onSaved(false).isEmpty());
  EXPECT_EQ(cubit->state(), before);

  // Clearing drops the times and the letters but keeps the settings and the locked kind, so the
  // next slot is still bound to the kind of the existing ones.
  cubit->clear();
  const auto& s = cubit->state();
  EXPECT_FALSE(s.startDate.has_value());
  EXPECT_FALSE(s.endTime.has_value());
  EXPECT_TRUE(s.selectedLetteredDays.empty());
  EXPECT_EQ(s.selectedDayType.value, NewTimeDayTypeEnum::rotational);
  EXPECT_EQ(s.settingsData, settings(RotationScheduleTypeEnum::lettered));
}

}  // namespace
}  // namespace rotational_schedule_bottom_sheet_cubit_test
}  // namespace plannora
