// The edit-scope sheet's texts per kind and repetition, and where the task edit button leads.
#include "lib/features/details/edit_scope.h"

#include <gtest/gtest.h>


namespace plannora {
namespace edit_scope_test {
namespace {

// Builds the series side of a pair. Its id "series-1" is the scheduleId that occurrenceOf writes
// into its occurrence, so the two helpers must keep the same text.
ScheduleItem series(const std::string& type, std::vector<DayOfWeekModel> days = {}) {
  ScheduleItem s;
  s.id = "series-1";
  s.type = type;
  s.days = std::move(days);
  return s;
}

// Builds one occurrence of a series. The series is copied into userSchedule, so changing `source`
// afterwards does not reach the occurrence. The occurrence itself gets neither type nor days, so a
// test that sees a type or a weekday in a result knows it came from the series.
ScheduleItem occurrenceOf(ScheduleItemType kind, const ScheduleItem& source, const std::string& subject = "Maths") {
  ScheduleItem e;
  e.id = "occ-1";
  e.scheduleId = "series-1";
  e.entityType = kind;
  e.subject.name = subject;
  // 10 March 2025 is a Monday; the expected "Mon, Mar 10" in WeeklyTaskOnTwoDays follows from this
  // date.
  e.startTime = "2025-03-10T09:00:00.000";
  e.occurrenceModel = {"Repeating", GeneralOccurrenceListEnum::repeating};
  e.userSchedule = std::make_shared<const ScheduleItem>(source);
  return e;
}

TEST(EditScopeTexts, WeeklyTaskOnTwoDays) {
  const auto t = editScopeTexts(occurrenceOf(
      ScheduleItemType::task, series("WEEKLY", {{"Monday", DayOfWeekEnum::mon}, {"Wednesday", DayOfWeekEnum::wed}})));
  EXPECT_EQ(t.title, "Edit repeating task");
  // subtitle() joins its three runs with nothing in between, so the runs themselves have to bring
  // the " · " and the spaces seen here.
  EXPECT_EQ(t.subtitle(), "Maths · Monday & Wednesday repeats every week. Which tasks should this change apply to?");
  EXPECT_EQ(t.onlyThisTitle, "Only this task");
  EXPECT_EQ(t.onlyThisDescription, "Changes just this one — Mon, Mar 10. The rest of the week stays as it is.");
  EXPECT_EQ(t.allTitle, "All tasks in this series");
  EXPECT_EQ(t.allDescription, "Changes every repeat of this task — past weeks and future weeks alike.");
}

TEST(EditScopeTexts, NounsTitlesAndRecurrencePerKind) {
  ScheduleItem lettered = series("ROTATIONAL");
  // Both rotations share the type "ROTATIONAL"; rotationType alone separates "on a rotating
  // schedule" from "every rotation week".
  lettered.rotationType = {"Day Rotation", RotationScheduleTypeEnum::lettered};
  ScheduleItem weeks = series("ROTATIONAL");
  weeks.rotationType = {"Week Rotation", RotationScheduleTypeEnum::weekly};
  ScheduleItem rotatingOnTuesdays = series("WEEKLY");
  // The series has no days of its own, and both slots fall on TUE. The expected subtitle names
  // "Tue" once, which covers the fallback to the slots as well as the removal of duplicates.
  rotatingOnTuesdays.rotationalDates = {RotationalDate{.type = "WEEKA", .days = {"TUE"}},
                                        RotationalDate{.type = "WEEKB", .days = {"TUE"}}};
  struct Row {
    const char* note;
    ScheduleItemType kind;
    ScheduleItem source;
    const char* subject;
    const char* title;
    const char* subtitle;
  };
  // Rows with an empty subject also check that no stray " · " is left at the front of the
  // subtitle.
  const Row rows[] = {
      {"a lettered day rotation", ScheduleItemType::subject, lettered, "Art", "Edit rotational class",
       "Art · repeats on a rotating schedule. Which classes should this change apply to?"},
      {"a week rotation", ScheduleItemType::subject, weeks, "", "Edit rotational class",
       "repeats every rotation week. Which classes should this change apply to?"},
      {"an activity every day", ScheduleItemType::extras, series("DAILY"), "", "Edit repeating activity",
       "repeats every day. Which activities should this change apply to?"},
      {"an exam counts as a class, monthly", ScheduleItemType::exam, series("MONTHLY"), "", "Edit repeating class",
       "repeats every month. Which classes should this change apply to?"},
      {"no days: the rotation slots' weekdays, once each", ScheduleItemType::subject, rotatingOnTuesdays, "",
       "Edit repeating class", "Tue repeats every week. Which classes should this change apply to?"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.note);
    const auto t = editScopeTexts(occurrenceOf(row.kind, row.source, row.subject));
    EXPECT_EQ(t.title, row.title);
    EXPECT_EQ(t.subtitle(), row.subtitle);
  }
  // Covers the irregular plural: "activities" in the title for all, but the singular "activity" in
  // the two other texts.
  const auto activity = editScopeTexts(occurrenceOf(ScheduleItemType::extras, series("WEEKLY")));
  EXPECT_EQ(activity.onlyThisTitle, "Only this activity");
  EXPECT_EQ(activity.allTitle, "All activities in this series");
  EXPECT_EQ(activity.allDescription, "Changes every repeat of this activity — past weeks and future weeks alike.");
}

TEST(TaskEditChoice, DirectOrAsk) {
  ScheduleItem once;
  once.id = "t1";
  once.scheduleId = "s1";
  once.occurrenceModel = {"Once", GeneralOccurrenceListEnum::once};
  // `once` has no days itself, so the single day expected below can only be the series' Friday.
  once.userSchedule = std::make_shared<const ScheduleItem>(series("WEEKLY", {{"Friday", DayOfWeekEnum::fri}}));
  TaskEditChoice c = chooseTaskEdit(once, once, "/home", "kid");
  EXPECT_FALSE(c.askScope);
  EXPECT_TRUE(c.direct.thisOccurrenceOnly);
  EXPECT_EQ(c.direct.scheduleItem.days.size(), 1u);  // taken from the series
  EXPECT_EQ(c.direct.childId, "");                   // a one-off edit carries no child

  ScheduleItem repeating = occurrenceOf(ScheduleItemType::task, series("WEEKLY"));
  ScheduleItem openedWithoutSeries = repeating;
  // Resetting the pointer in the copy leaves `repeating` with its series. Working copy and opened
  // task now differ in this alone, so the missing question below is due to the opened task.
  openedWithoutSeries.userSchedule = nullptr;
  c = chooseTaskEdit(repeating, openedWithoutSeries, "/home", "kid");
  EXPECT_FALSE(c.askScope);
  EXPECT_FALSE(c.direct.thisOccurrenceOnly);
  // The whole-series edit without a question puts the occurrence's own id into scheduleId, not
  // "series-1".
  EXPECT_EQ(c.direct.scheduleItem.scheduleId, "occ-1");
  EXPECT_EQ(c.direct.childId, "kid");

  // With the series present on both records the choice is left to the user.
  EXPECT_TRUE(chooseTaskEdit(repeating, repeating, "/home", "").askScope);
  const auto all = taskEditAll(repeating, "/home", "");
  // The ids of the two records differ on purpose: "series-1" here would mean that the series' id
  // had not been replaced by the occurrence's.
  EXPECT_EQ(all.scheduleItem.id, "occ-1");
  EXPECT_EQ(all.scheduleItem.type, "WEEKLY");  // the rest is the series'
  EXPECT_FALSE(all.thisOccurrenceOnly);
}

}  // namespace
}  // namespace edit_scope_test
}  // namespace plannora
