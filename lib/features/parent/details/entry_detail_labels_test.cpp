// The texts an opener puts into an entry's detail record: 12-hour times, date lines, durations,
// activity types and an exam's score read into parts and a status.
#include "lib/features/parent/details/entry_detail_labels.h"

#include <gtest/gtest.h>

#include "platform/core/zone_pin_testing.h"

namespace plannora {
namespace entry_detail_labels_test {
namespace {

// The input times carry no zone offset, so the zone is pinned to UTC for the whole test and the
// labels don't depend on where it runs. Each row feeds one start and end pair to all four label
// functions.
TEST(EntryDetailLabels, TimesAndDates) {
  ZonePin zone("UTC");
  struct Case {
    const char* start;
    const char* end;
    const char* time;
    const char* range;
    const char* dateTime;
    const char* activity;
  };
  // The rows cover both ends of the 12-hour clock: hour 0 and hour 12 both print as 12, with AM
  // and PM. An end that is empty or can't be read leaves just the start in the range, with no
  // dash. A start that can't be read empties all four texts, even when the end is a good time.
  const Case cases[] = {
      {"2025-03-10T09:05:00", "2025-03-10T10:00:00", "9:05 AM", "9:05 AM – 10:00 AM", "Mon, 10 Mar · 9:05 AM",
       "Mon, 10 Mar · 9:05 AM – 10:00 AM"},
      {"2025-03-11T00:10:00", "", "12:10 AM", "12:10 AM", "Tue, 11 Mar · 12:10 AM", "Tue, 11 Mar · 12:10 AM"},
      {"2025-03-16T12:00:00", "not a time", "12:00 PM", "12:00 PM", "Sun, 16 Mar · 12:00 PM", "Sun, 16 Mar · 12:00 PM"},
      {"2025-03-16T23:59:00", "", "11:59 PM", "11:59 PM", "Sun, 16 Mar · 11:59 PM", "Sun, 16 Mar · 11:59 PM"},
      {"", "2025-03-10T10:00:00", "", "", "", ""},
      {"yesterday", "", "", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    EXPECT_EQ(detailTimeLabel(c.start), c.time);
    EXPECT_EQ(detailTimeRange(c.start, c.end), c.range);
    EXPECT_EQ(detailDateTimeLabel(c.start), c.dateTime);
    EXPECT_EQ(detailActivityDateTimeLabel(c.start, c.end), c.activity);
  }
}

TEST(EntryDetailLabels, Durations) {
  // Zero and negative lengths give an empty text. Whole hours use full words with a plural (120 is
  // "2 hours"), while a mix of both switches to the short form, so 61 becomes "1 hr 1 min".
  const std::pair<int, const char*> cases[] = {{-5, ""},      {0, ""},         {45, "45 minutes"}, {60, "1 hour"},
                                               {120, "2 hours"}, {90, "1 hr 30 min"}, {61, "1 hr 1 min"}};
  for (const auto& [minutes, label] : cases) {
    SCOPED_TRACE(minutes);
    EXPECT_EQ(detailDurationLabel(minutes), label);
  }
}

TEST(EntryDetailLabels, ActivityTypes) {
  EXPECT_EQ(activityTypeLabel("academic"), "Academic");
  // Known types match whatever their case; an unknown type such as "sport" comes back unchanged.
  EXPECT_EQ(activityTypeLabel("NONACADEMIC"), "Non-Academic");
  EXPECT_EQ(activityTypeLabel("sport"), "sport");
}

TEST(EntryDetailLabels, ExamScores) {
  struct Case {
    const char* score;
    const char* type;
    bool completed;
    ExamScoreParts expected;
  };
  // With no score, the completed flag picks between upcoming and submitted; any score means
  // graded, even when the flag is false. A "number" score splits and is trimmed only around a
  // single slash, so "18/20/3" stays whole, and a "percent" score isn't split at all.
  const Case cases[] = {
      {"", "number", false, {"", "", ExamStatus::upcoming}},
      {"", "number", true, {"", "", ExamStatus::submitted}},
      {" 18 / 20 ", "number", false, {"18", "20", ExamStatus::graded}},
      {"18/20/3", "number", true, {"18/20/3", "", ExamStatus::graded}},
      {"85", "percent", true, {"85", "", ExamStatus::graded}},
      {"18/20", "percent", true, {"18/20", "", ExamStatus::graded}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    EXPECT_EQ(parseExamScore(c.score, c.type, c.completed), c.expected);
  }
}

}  // namespace
}  // namespace entry_detail_labels_test
}  // namespace plannora
