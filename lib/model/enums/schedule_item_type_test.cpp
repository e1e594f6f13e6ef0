/*
 * Pins how enum values turn into text and back. One test feeds each reader function a text it
 * knows and others that miss, and expects the fallback that particular reader uses. Another fixes
 * some member counts and positions, and the two texts a value carries: its identifier name and its
 * wire string. The last covers the display labels for a list of filters. The tests share no state,
 * so their order does not matter.
 */
#include "lib/model/enums/schedule_item_type.h"

#include <gtest/gtest.h>

#include "lib/model/enums/date_format_enum.h"
#include "lib/model/enums/pomodoro_mode.h"
#include "lib/model/enums/rotation_schedule_type_enum.h"
#include "lib/model/enums/user_types.h"

namespace plannora {
namespace schedule_item_type_test {
namespace {

TEST(EnumTextRules, EachEnumerationHasItsOwnDefault) {
  EXPECT_EQ(getScheduleEnumFromString("EXAM"), ScheduleItemType::exam);
  // Matching is case-sensitive: this text differs from the accepted one above only in case.
  EXPECT_EQ(getScheduleEnumFromString("exam"), ScheduleItemType::none);
  EXPECT_EQ(getScheduleEnumFromString(""), ScheduleItemType::none);
  EXPECT_EQ(getSubTasksTypesFromString("SHARED"), SubTasksTypes::shared);
  EXPECT_EQ(getSubTasksTypesFromString("x"), SubTasksTypes::none);
  EXPECT_EQ(allScheduleTaskTypesFromString("groupProject"), AllScheduleTaskType::groupProject);
  EXPECT_EQ(allScheduleTaskTypesFromString("Group Project"), AllScheduleTaskType::none);
  EXPECT_EQ(getStringToDateFormatEnum("d MMM, y"), DateFormatEnum::dMMMy);
  EXPECT_EQ(getStringToDateFormatEnum("dd/MM"), DateFormatEnum::none);
  EXPECT_EQ(getStringToTimeFormatEnum("HH.mm"), TimeFormatEnum::hm);
  EXPECT_EQ(getStringToTimeFormatEnum("12h"), TimeFormatEnum::jm);
  EXPECT_EQ(getStringToTimeFormatEnum(""), TimeFormatEnum::none);
  EXPECT_EQ(getAuthLoginMethodFromString("microsoft"), AuthLoginMethodEnums::azure);
  // The reader looks up the wire string, not the identifier: azure travels as "microsoft", so its
  // own name misses.
  EXPECT_EQ(getAuthLoginMethodFromString("azure"), AuthLoginMethodEnums::none);
  EXPECT_EQ(getParentConnectErrorCodeFromString("CODE_EXPIRED"), ParentConnectErrorCode::codeExpired);
  EXPECT_EQ(getParentConnectErrorCodeFromString("SOMETHING_NEW"), ParentConnectErrorCode::unknown);
  EXPECT_EQ(getParentConnectErrorCodeFromString(""), ParentConnectErrorCode::none);
  EXPECT_EQ(getParentJoinCodeStageFromString("SCANNED"), ParentJoinCodeStage::scanned);
  // ParentJoinCodeStage has no none member, so a miss lands on its first stage.
  EXPECT_EQ(getParentJoinCodeStageFromString("bogus"), ParentJoinCodeStage::waitingForScan);
  EXPECT_EQ(getParentJoinCodeStageFromString(""), ParentJoinCodeStage::waitingForScan);
  EXPECT_EQ(getPomodoroModeFromString("Short_break"), PomodoroMode::shortBreak);
  // One lower-case letter is enough to miss, and the fallback here is focusSessionsCompleted
  // rather than a none value.
  EXPECT_EQ(getPomodoroModeFromString("short_break"), PomodoroMode::focusSessionsCompleted);
  EXPECT_EQ(getPomodoroModeFromString(""), PomodoroMode::focusSessionsCompleted);
  EXPECT_EQ(getAppTutorialLastAction("in_tutorial_state_screen"), AppTutorialLastActionEnum::inTutorialState);
  EXPECT_EQ(getAppTutorialLastAction("done"), AppTutorialLastActionEnum::none);
  EXPECT_EQ(dayOfWeekEnumFromString("SUN"), DayOfWeekEnum::sun);
  EXPECT_EQ(dayOfWeekEnumFromString("A"), DayOfWeekEnum::none);
}

TEST(EnumTextRules, DeclarationOrderNamesAndWireStrings) {
  EXPECT_EQ(allValues<ScheduleItemType>().size(), 9u);
  // Positions count from 0, so 7 is the eighth of the nine members.
  EXPECT_EQ(enumIndex(ScheduleItemType::ics), 7u);
  EXPECT_EQ(identifierName(ScheduleItemType::extras), "extras");
  EXPECT_EQ(wireString(ScheduleItemType::extras), "EXTRA");
  EXPECT_EQ(wireString(ScoreType::letterGrade), "letter_grade");
  EXPECT_EQ(identifierName(ScoreType::letterGrade), "letterGrade");
  EXPECT_EQ(allValues<GradeEnum>().size(), 16u);
  EXPECT_EQ(wireString(GradeEnum::aStar), "A*");
  // Seven days in minutes: 7 * 24 * 60 = 10080.
  EXPECT_EQ(minutes(RemindMeBeforeEnum::sevenDays), 10080);
  EXPECT_EQ(static_cast<int>(AppTutorialSectionEnum::none), 19);
}

TEST(EnumTextRules, TimeFilterLabelsKeepDuplicates) {
  auto labels = getTimeFilterStringList(
      {ActivitiesTimeFilterEnums::upcoming, ActivitiesTimeFilterEnums::current, ActivitiesTimeFilterEnums::nonAcademic});
  // Two of the filters share the label "Upcoming" and both stay, so three inputs give three labels
  // in input order.
  EXPECT_EQ(labels, (std::vector<std::string>{"Upcoming", "Upcoming", "Non-Academic"}));
}

}  // namespace
}  // namespace schedule_item_type_test
}  // namespace plannora
