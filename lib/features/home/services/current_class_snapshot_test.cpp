// The current-class document: exact JSON for today and the next day, the hand-in rule and the
// next-exam note.
#include "lib/features/home/services/current_class_snapshot.h"

#include <gtest/gtest.h>

#include "lib/design/subject_palette.h"
#include "lib/features/common/testing/dashboard_entries_testing.h"
#include "lib/features/home/services/widget_snapshot_format.h"
#include "lib/model/core/fixed_now_testing.h"
#include "platform/core/json.h"

namespace plannora {
namespace current_class_snapshot_test {
namespace {

using namespace testing;

// The fields are filled by position, as in {2026, 3, 10, 20, 0}, and go to FixedNow in the same
// order, so reordering them would silently shift the cases below.
struct At {
  int year, month, day, hour, minute;
};

// The entries stand out of time order on purpose: Chess at 15:00 comes before Math at 10:00, yet
// the document must list Math first. History is completed and must drop out. The Worksheet is due
// 30 seconds after Math ends, so it still counts as Math's hand-in, and the exam lies on the next
// day.
std::vector<ScheduleItem> tuesday() {
  return {
      classAt({.id = "c0", .subject = "History", .subjectId = "s-hist", .color = "#FF7A59",
               .start = "2026-03-10T08:00:00", .end = "2026-03-10T09:00:00", .completed = true}),
      activityAt({.id = "a1", .subject = "Chess", .start = "2026-03-10T15:00:00", .end = "2026-03-10T16:00:00"}),
      classAt({.id = "c1", .subject = "Math", .subjectId = "s-math", .color = "#4A7BF7",
               .start = "2026-03-10T10:00:00", .end = "2026-03-10T11:00:00", .room = "B12", .teacher = "Mr Roe"}),
      taskDue({.id = "t1", .title = "Worksheet", .subject = "Math", .subjectId = "s-math", .due = "2026-03-10T11:00:30"}),
      examAt({.id = "e1", .subject = "Biology", .subjectId = "s-bio", .start = "2026-03-11T09:00:00",
              .end = "2026-03-11T10:00:00", .room = "Hall"}),
  };
}

TEST(CurrentClassSnapshot, TodayAndNextDayDocumentsWithEveryKeyInOrder) {
  FixedNow now("Europe/Berlin", 2026, 3, 10, 9, 30);
  // The exam is given no colour of its own, so the expected one is taken from its subject id
  // rather than written out.
  const std::string bio = stableSubjectColour("s-bio");
  const std::string math =
      R"({"id":"c1","subjectName":"Math","subjectColorHex":"#4A7BF7","room":"B12","teacher":"Mr Roe","isExam":false,)"
      R"("startTime":"2026-03-10T10:00:00","endTime":"2026-03-10T11:00:00","handInTitle":"Worksheet","handInOverdue":false})";
  const std::string chess =
      R"({"id":"a1","subjectName":"Chess","subjectColorHex":"#8A6FE0","room":"","teacher":"","isExam":false,)"
      R"("startTime":"2026-03-10T15:00:00","endTime":"2026-03-10T16:00:00","handInTitle":null,"handInOverdue":false})";
  const std::string biology = R"({"id":"e1","subjectName":"Biology","subjectColorHex":")" + bio +
                              R"(","room":"Hall","teacher":"","isExam":true,"startTime":"2026-03-11T09:00:00",)"
                              R"("endTime":"2026-03-11T10:00:00","handInTitle":null,"handInOverdue":false})";

  // The holiday flag is handed in by the caller and comes back unchanged, while the weekend flag
  // follows from the date: 10 March 2026 is a Tuesday.
  const auto today = buildCurrentClassSnapshot(tuesday(), "HH:mm", {.isHoliday = true});
  EXPECT_EQ(json::encode(today.toJson()),
            R"({"items":[)" + math + "," + chess +
                R"(],"isHoliday":true,"isWeekend":false,"generatedAt":"2026-03-10T09:30:00.000","day":"2026-03-10",)"
                R"("upcomingExamNote":"Biology test Wednesday · 1 day to prepare","nextDayFirst":)" +
                biology + R"(,"timePattern":"HH:mm"})");

  // Moving asOf changes the day and its contents, but generatedAt stays at the clock's 09:30 on
  // the 10th. The exam is now an item of the day itself, so neither the note nor nextDayFirst
  // repeats it.
  const auto nextDay = buildCurrentClassSnapshot(tuesday(), "h.mm a", {.asOf = widgetNextDayStart()});
  EXPECT_EQ(json::encode(nextDay.toJson()),
            R"({"items":[)" + biology +
                R"(],"isHoliday":false,"isWeekend":false,"generatedAt":"2026-03-10T09:30:00.000","day":"2026-03-11",)"
                R"("upcomingExamNote":null,"nextDayFirst":null,"timePattern":"h.mm a"})");
}

TEST(CurrentClassSnapshot, SaturdayIsAWeekendDay) {
  // 14 March 2026 is a Saturday. The second check asks about Monday the 16th under the same clock,
  // which shows that the flag follows asOf and not the current day.
  FixedNow now("Europe/Berlin", 2026, 3, 14, 10, 0);
  EXPECT_TRUE(buildCurrentClassSnapshot({}, "HH:mm").isWeekend);
  EXPECT_FALSE(buildCurrentClassSnapshot({}, "HH:mm", {.asOf = DateTime::local(2026, 3, 16)}).isWeekend);
}

// The limit is exclusive: with the class ending at 11:00, a task due at 11:00:30 is taken and one
// due at 11:01:00 is not. There is no lower limit, as the overdue task due at 08:00, before the
// class begins, is still its hand-in.
TEST(CurrentClassSnapshot, HandInIsAnOpenTaskOfTheSameSubjectDueByTheEndPlusOneMinute) {
  FixedNow now("Europe/Berlin", 2026, 3, 10, 9, 0);
  struct Case {
    const char* note;
    TaskSpec task;
    std::optional<std::string> title;
    bool overdue;
  };
  const Case cases[] = {
      {"due 30 s after the end", {.id = "t", .title = "Essay", .subjectId = "s-math", .due = "2026-03-10T11:00:30"},
       "Essay", false},
      {"due one minute after the end", {.id = "t", .title = "Essay", .subjectId = "s-math", .due = "2026-03-10T11:01:00"},
       std::nullopt, false},
      {"another subject", {.id = "t", .title = "Essay", .subjectId = "s-art", .due = "2026-03-10T10:30:00"},
       std::nullopt, false},
      {"completed", {.id = "t", .title = "Essay", .subjectId = "s-math", .due = "2026-03-10T10:30:00", .completed = true},
       std::nullopt, false},
      {"flagged overdue", {.id = "t", .title = "Essay", .subjectId = "s-math", .due = "2026-03-10T08:00:00", .overDue = true},
       "Essay", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.note);
    const auto items = buildCurrentClassItems(
        {classAt({.id = "c", .subject = "Math", .subjectId = "s-math", .start = "2026-03-10T10:00:00",
                  .end = "2026-03-10T11:00:00"}),
         taskDue(c.task)});
    // This stops the test before items[0] is read from an empty list, and it also shows that a
    // task is never listed as an item of its own here.
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].handInTitle, c.title);
    EXPECT_EQ(items[0].handInOverdue, c.overdue);
  }
}

TEST(CurrentClassSnapshot, UpcomingExamNoteCountsCalendarDays) {
  struct Case {
    const char* note;
    At now;
    std::string examStart;
    std::optional<std::string> expected;
  };
  // Days are counted by date, not by hours. From 20:00 to 09:00 the next morning is 13 hours and
  // still one day. From 27 March 20:00 to 30 March 09:00 is only 60 hours, because Berlin skips an
  // hour on the 29th, and the note must still say three days.
  const Case cases[] = {
      {"tomorrow morning, written in the evening", {2026, 3, 10, 20, 0}, "2026-03-11T09:00:00",
       "Biology test Wednesday · 1 day to prepare"},
      {"later today gives no note", {2026, 3, 10, 8, 0}, "2026-03-10T14:00:00", std::nullopt},
      {"three days ahead", {2026, 3, 10, 8, 0}, "2026-03-13T09:00:00", "Biology test Friday · 3 days to prepare"},
      {"across the night the clocks go forward it is still three days", {2026, 3, 27, 20, 0}, "2026-03-30T09:00:00",
       "Biology test Monday · 3 days to prepare"},
      {"an exam in the past gives no note", {2026, 3, 10, 8, 0}, "2026-03-09T09:00:00", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.note);
    // The clock is set anew for each case and before DateTime::now() is read, as the note is
    // worked out from that moment.
    FixedNow now("Europe/Berlin", c.now.year, c.now.month, c.now.day, c.now.hour, c.now.minute);
    const auto exam = examAt({.id = "e", .subject = "Biology", .start = c.examStart, .end = c.examStart});
    EXPECT_EQ(buildUpcomingExamNote({exam}, DateTime::now()), c.expected);
  }
}

}  // namespace
}  // namespace current_class_snapshot_test
}  // namespace plannora
