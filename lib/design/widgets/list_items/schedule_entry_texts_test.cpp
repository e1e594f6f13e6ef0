// The clock-dependent texts of the entry rows at fixed "now" values, in a zone with
// daylight-saving changes (New York: clocks go forward on 9 March 2025 and back on 2 November).
#include "lib/design/widgets/list_items/schedule_entry_texts.h"

#include <gtest/gtest.h>

#include "lib/model/core/fixed_now_testing.h"
#include "lib/model/enums/date_format_enum.h"
#include "lib/model/rules/date_formatter_util.h"

namespace plannora {
namespace schedule_entry_texts_test {
namespace {

struct TwentyFourHourClock {
  TwentyFourHourClock() {
    DateFormatterUtil::setUserPreferenceSource([] { return DateFormatEnum::mmmDy; }, [] { return TimeFormatEnum::hm; });
  }
  ~TwentyFourHourClock() { DateFormatterUtil::setUserPreferenceSource({}, {}); }
};

ScheduleItem examAt(const std::string& start) {
  ScheduleItem item;
  item.entityType = ScheduleItemType::exam;
  item.startTime = start;
  item.endTime = start;
  return item;
}

TEST(ExamDueText, TodayTomorrowOrTheDateOnTheCalendar) {
  struct Case {
    const char* note;
    int day, hour, minute;  // now, March 2025, New York
    const char* start;
    const char* expected;
  };
  const Case cases[] = {
      {"later today", 8, 10, 0, "2025-03-08T14:00:00", "Today 14.00"},
      {"tomorrow", 8, 10, 0, "2025-03-09T14:00:00", "Tomorrow 14.00"},
      {"the day after", 8, 10, 0, "2025-03-10T14:00:00", "Mar 10, 2025 14.00"},
      {"earlier today still says today", 8, 23, 0, "2025-03-08T08:00:00", "Today 08.00"},
      // 24 hours after 23:30 on the 8th is 00:30 on the 10th (the night of the 9th is an hour
      // short), but the 10th is not tomorrow.
      {"across the spring-forward night", 8, 23, 30, "2025-03-10T00:15:00", "Mar 10, 2025 00.15"},
      {"tomorrow across the spring-forward night", 8, 23, 30, "2025-03-09T23:45:00", "Tomorrow 23.45"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    FixedNow now("America/New_York", 2025, 3, c.day, c.hour, c.minute);
    TwentyFourHourClock clock;
    EXPECT_EQ(examDueText(examAt(c.start), DateTime::now()), c.expected);
  }
}

TEST(HolidayCountdown, CountsWholeCalendarDays) {
  struct Case {
    const char* note;
    DateTime now, start, end;
    const char* expected;
  };
  auto at = [](int month, int day, int hour, int minute = 0) { return DateTime::local(2025, month, day, hour, minute); };
  FixedNow zone("America/New_York", 2025, 1, 1);
  const Case cases[] = {
      {"starts in 3 hours", at(6, 1, 9), at(6, 1, 12), at(6, 5, 0), "In 1 day"},
      {"starts in exactly 2 days and 1 hour", at(6, 1, 9), at(6, 3, 10), at(6, 5, 0), "In 3 days"},
      {"a one-day holiday under way", at(6, 1, 9), at(6, 1, 0), at(6, 1, 23, 59), "1 day"},
      {"a week-long holiday under way", at(6, 3, 9), at(6, 1, 0), at(6, 7, 23, 59), "7 days"},
      {"ended", at(6, 9, 9), at(6, 1, 0), at(6, 7, 23, 59), ""},
      // 48 h 15 min on the calendar, 47 h 15 min of elapsed time.
      {"across the spring-forward night", at(3, 8, 23, 30), at(3, 10, 23, 45), at(3, 12, 0), "In 3 days"},
      // 1 day 23 h 45 min on the calendar, 48 h 45 min of elapsed time.
      {"across the fall-back night", at(11, 1, 0, 30), at(11, 3, 0, 15), at(11, 4, 0), "In 2 days"},
      {"a one-day holiday over the fall-back night", at(11, 2, 12), at(11, 2, 0), at(11, 2, 23, 59), "1 day"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(holidayCountdown(c.start, c.end, c.now), c.expected);
  }
}

TEST(TaskTexts, ProgressSuffixAndDueText) {
  FixedNow now("UTC", 2025, 3, 10);
  TwentyFourHourClock clock;
  ScheduleItem task;
  task.entityType = ScheduleItemType::task;
  task.startTime = "2025-03-12T09:30:00";
  task.metaData.type = AllScheduleTaskType::groupProject;

  EXPECT_EQ(taskProgressText(task), " \u00b7 GroupProject");
  task.metaData.type = AllScheduleTaskType::none;
  EXPECT_EQ(taskProgressText(task), " \u00b7 None");
  task.percentage = 0.45;
  EXPECT_EQ(taskProgressText(task), " \u00b7 45%");
  task.completed = true;
  EXPECT_EQ(taskProgressText(task), " \u00b7 Done");

  EXPECT_EQ(taskDueText(task), "") << "no time of day: no due text";
  task.taskHasTime = true;
  EXPECT_EQ(taskDueText(task), "Mar 12, 2025 09.30");
}

TEST(ExamTexts, ProgressSuffix) {
  ScheduleItem exam = examAt("2025-03-12T09:30:00");
  exam.metaData.duration = 90;
  EXPECT_EQ(examProgressText(exam), " \u00b7 90 min");
  exam.percentage = 0.724;
  EXPECT_EQ(examProgressText(exam), " \u00b7 72%");
}

}  // namespace
}  // namespace schedule_entry_texts_test
}  // namespace plannora
