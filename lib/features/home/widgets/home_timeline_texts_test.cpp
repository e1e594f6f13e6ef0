// The timeline's text rules: titles, time texts, durations, countdowns and day-row meta.
#include "lib/features/home/widgets/home_timeline_texts.h"

#include <gtest/gtest.h>

#include "lib/features/common/testing/dashboard_entries_testing.h"
#include "lib/model/core/fixed_now_testing.h"
#include "lib/model/rules/study_item_method_extension.h"

namespace plannora {
namespace home_timeline_texts_test {
namespace {

using namespace testing;
using namespace std::chrono_literals;

// The cases sit on both sides of the full hour, where the text changes form.
TEST(HomeTimelineTexts, DurationsInWholeHoursAndMinutes) {
  struct Case {
    std::chrono::microseconds d;
    const char* text;
  };
  // The 59 s and the 30 s show that leftover seconds are cut off, not rounded up.
  const Case cases[] = {{59min, "59 min"}, {60min, "1h 0m"}, {61min, "1h 1m"}, {125min + 59s, "2h 5m"},
                        {30s, "0 min"}};
  for (const auto& c : cases) EXPECT_EQ(formatDashDuration(c.d), c.text);
}

TEST(HomeTimelineTexts, TitlesByKind) {
  FixedNow now("Europe/Berlin", 2026, 3, 10, 9, 0);
  auto math = classAt({.id = "c", .subject = "Math"});
  auto sameModule = math;
  // Differs from the subject both in case and in outer spaces, so the match holds only if the
  // comparison trims and lower-cases.
  sameModule.metaData.module = "  MATH ";
  auto withModule = math;
  withModule.metaData.module = "Algebra";
  auto activity = activityAt({.id = "a", .subject = "Chess"});
  auto task = taskDue({.id = "t", .title = "Essay", .subject = "English"});
  ScheduleItem quote;
  // A kind that the title switch does not list. Its title is filled in so that the empty result
  // proves the field is ignored, not just missing.
  quote.entityType = ScheduleItemType::quotation;
  quote.metaData.title = "Be brave";
  EXPECT_EQ(timelineTitle(math), "Math");
  EXPECT_EQ(timelineTitle(sameModule), "Math") << "a module equal but for case and spaces adds nothing";
  EXPECT_EQ(timelineTitle(withModule), "Math: Algebra");
  EXPECT_EQ(timelineTitle(activity), "Chess");
  EXPECT_EQ(timelineTitle(task), "Essay");
  EXPECT_EQ(timelineTitle(quote), "");
}

TEST(HomeTimelineTexts, TimeTextIsTheHourRangeOnlyForTodaysSessions) {
  FixedNow now("Europe/Berlin", 2026, 3, 10, 9, 0);
  const auto today = classAt({.id = "c", .subject = "Math", .start = "2026-03-10T10:00:00", .end = "2026-03-10T11:30:00"});
  const auto tomorrow = classAt({.id = "d", .subject = "Math", .start = "2026-03-11T10:00:00", .end = "2026-03-11T11:30:00"});
  EXPECT_EQ(timelineTime(today), "10.00 AM - 11.30 AM");
  // Compared with the label function itself, so the test does not fix the label's wording. The
  // next check then makes sure that label is not simply the hour range.
  EXPECT_EQ(timelineTime(tomorrow), plannora::time(tomorrow)) << "another day falls back to the entry's own label";
  EXPECT_NE(timelineTime(tomorrow), "10.00 AM - 11.30 AM");
  // Due today, yet it gets its own label: tasks have no hour range.
  EXPECT_EQ(timelineTime(taskDue({.id = "t", .due = "2026-03-10T17:00:00"})), "5.00 PM");
}

TEST(HomeTimelineTexts, CountdownsOfTheHeroCards) {
  // A quarter of an hour into the running class: 45 of 60 minutes are left, so progress is 1 -
  // 0.75. The result 0.25 is exact in binary, which lets the struct's == compare doubles directly.
  FixedNow now("Europe/Berlin", 2026, 3, 10, 9, 15);
  const auto running = classAt({.id = "c", .start = "2026-03-10T09:00:00", .end = "2026-03-10T10:00:00"});
  EXPECT_EQ(heroCountdown({running, HomeTimelineStatus::onNow}), (HeroCountdown{0.25, "45 min left"}));
  // From 09:15 to 10:20 is 65 minutes, hence "1h 5m".
  const auto next = classAt({.id = "n", .start = "2026-03-10T10:20:00", .end = "2026-03-10T11:00:00"});
  EXPECT_EQ(heroCountdown({next, HomeTimelineStatus::upNext}), (HeroCountdown{0.0, "Starts in 1h 5m"}));
  // Thirty seconds truncate to a total of 0 minutes, which takes the branch that skips the
  // division.
  const auto instant = classAt({.id = "i", .start = "2026-03-10T09:15:00", .end = "2026-03-10T09:15:30"});
  EXPECT_EQ(heroCountdown({instant, HomeTimelineStatus::onNow}).progress, 0.0) << "under a minute long";
}

TEST(HomeTimelineTexts, DayRowMetaByKind) {
  FixedNow now("Europe/Berlin", 2026, 3, 10, 9, 0);
  auto exam = examAt({.id = "e", .subject = "Bio", .start = "2026-03-11T09:00:00", .end = "2026-03-11T10:30:00", .room = "Hall"});
  // The "90 min" part is read from this field, not worked out from start and end.
  exam.metaData.duration = 90;
  // The range here has an en dash, while timelineTime joins its times with a plain hyphen. The
  // exam is tomorrow and still shows clock times, because day rows do not depend on today's date.
  EXPECT_EQ(dayRowMeta(exam), (std::vector<std::string>{"9.00 AM – 10.30 AM", "90 min", "Hall"}));
  EXPECT_EQ(dayRowMeta(taskDue({.id = "t", .subject = "English", .due = "2026-03-11T17:00:00"})),
            (std::vector<std::string>{"Due 5.00 PM", "English"}));
  // With hasTime off, the midnight start must not show up as a due time.
  EXPECT_EQ(dayRowMeta(taskDue({.id = "t", .subject = "English", .due = "2026-03-11T00:00:00", .hasTime = false})),
            (std::vector<std::string>{"Due", "English"}));
  EXPECT_EQ(dayRowMeta(classAt({.id = "c", .start = "2026-03-11T08:00:00", .end = "2026-03-11T09:00:00", .room = "B2",
                                .teacher = "Ms Ray"})),
            (std::vector<std::string>{"8.00 AM – 9.00 AM", "B2", "Ms Ray"}));
}

}  // namespace
}  // namespace home_timeline_texts_test
}  // namespace plannora
