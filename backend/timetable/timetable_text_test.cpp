/*
 * Checks the timetable text reader from the inside out: single day names, then clock ranges, then
 * whole lines, then texts of many lines. The first three tests loop over tables of input and
 * expected result, and an empty optional there means the input must be refused. The last two
 * compare whole result lists, so order, spelling and number of classes matter as well as the
 * times. Times are minutes since midnight, so 09:00 is 540.
 */
#include "backend/timetable/timetable_text.h"

#include "backend/timetable/timetable_pictures_testing.h"

#include <gtest/gtest.h>

#include <optional>

namespace plannora {
namespace timetable_text_test {

namespace {

TEST(TimetableText, DayNamesInAnyCaseAndLength) {
  struct Case {
    const char* word;
    int day;
  };
  const Case cases[] = {
      {"Mon", 1}, {"TUESDAY", 2}, {"tues", 2}, {"Weds", 3}, {"wednesday,", 3}, {"Thur.", 4}, {"thurs", 4},
      {"FRI", 5}, {"Sat", 6},     {"sunday", 7},
      // Too short, not a day, longer than the name, or misread: only the line rule forgives a slip.
      {"Mo", 0},  {"Month", 0},   {"Fridays", 0}, {"Jue", 0}, {"", 0},
  };
  for (const Case& c : cases) {
    // Every row fails at the same source line, so the trace is what names the row in a failure.
    SCOPED_TRACE(c.word);
    EXPECT_EQ(dayFromName(c.word), c.day);
  }
}

TEST(TimetableText, ClockRanges) {
  struct Case {
    const char* note;
    const char* text;
    std::optional<std::pair<int, int>> minutes;
  };
  // An end's "pm" is lent only while the range stays in order: "1:30-2:15 pm" gives 13 * 60 + 30 =
  // 810 to 855, but 11:00 as pm would be 1380, after 12:30 pm at 750, so it stays 660.
  const Case cases[] = {
      {"24-hour", "09:00-10:00", std::pair{540, 600}},
      {"one-digit hour, blanks", "9:05 - 10:50", std::pair{545, 650}},
      {"dots", "13.30-14.15", std::pair{810, 855}},
      {"en dash", "09:00\xE2\x80\x93" "10:00", std::pair{540, 600}},
      {"em dash", "09:00 \xE2\x80\x94 10:00", std::pair{540, 600}},
      {"to", "8:00 to 8:45", std::pair{480, 525}},
      {"both marked", "11:30am-12:15pm", std::pair{690, 735}},
      {"a.m. and p.m.", "9:00 a.m. - 1:00 p.m.", std::pair{540, 780}},
      {"end lends pm", "1:30-2:15 pm", std::pair{810, 855}},
      {"end lends pm, start stays morning", "11:00-12:30 pm", std::pair{660, 750}},
      {"12 am is midnight", "12:00am-1:00am", std::pair{0, 60}},
      {"OCR letters for digits", "O9:OO-1O:l5", std::nullopt},  // must start with a real digit
      {"OCR letters inside", "09:O0-1O:l5", std::pair{540, 615}},
      {"end before start", "10:00-09:00", std::nullopt},
      {"equal", "10:00-10:00", std::nullopt},
      {"hour 24", "23:00-24:00", std::nullopt},
      {"minute 60", "09:60-10:00", std::nullopt},
      {"13 pm", "13:00pm-14:00pm", std::nullopt},
      {"three minute digits", "09:000-10:00", std::nullopt},
      {"a single clock", "09:00", std::nullopt},
      {"trailing words", "09:00-10:00 Maths", std::nullopt},
      {"no minutes", "9-10", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    const auto range = readClockRange(c.text);
    // This must stop the test on a mismatch: the next line dereferences the expected value
    // whenever a range was read.
    ASSERT_EQ(range.has_value(), c.minutes.has_value());
    if (range) EXPECT_EQ(std::pair(range->startMinutes, range->endMinutes), *c.minutes);
  }
}

TEST(TimetableText, LinesOfTheRule) {
  struct Case {
    const char* note;
    const char* line;
    std::optional<TimetableClass> found;
  };
  // "Jue" is one letter from "Tue" and two or more from the other days, so it is accepted here
  // although dayFromName gives 0 for it.
  const Case cases[] = {
      {"days, times, subject", "mon, wed 09:00-10:00 Maths", TimetableClass{{"MON", "WED"}, 540, 600, "Maths"}},
      {"full names joined by and", "Tuesday and Thursday 10:15 - 11:15 English", TimetableClass{{"TUE", "THU"}, 615, 675, "English"}},
      {"slash and ampersand", "Mon/Tue & Fri 8:00-8:45 Registration", TimetableClass{{"MON", "TUE", "FRI"}, 480, 525, "Registration"}},
      {"separator before the subject", "Fri 13:30-14:15: Art club", TimetableClass{{"FRI"}, 810, 855, "Art club"}},
      {"a bar before the subject", "Fri 13:30-14:15 | Art club", TimetableClass{{"FRI"}, 810, 855, "Art club"}},
      {"one misread letter in a day", "Jue 09:00-10:00 Maths", TimetableClass{{"TUE"}, 540, 600, "Maths"}},
      {"a slip that fits two days", "Tun 09:00-10:00 Maths", std::nullopt},  // Sun or Tue
      {"not a day", "XYZ 09:00-10:00 Nonsense", std::nullopt},
      {"no day", "09:00-10:00 Maths", std::nullopt},
      {"no subject", "Mon 09:00-10:00", std::nullopt},
      {"subject glued to the time", "Mon 09:00-10:00Maths", std::nullopt},
      {"no digits", "Timetable", std::nullopt},
      {"end before start", "Mon 10:00-09:00 Maths", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    // Equality covers the order of the days and the case of the subject; two empty optionals are
    // equal, which is how refused lines pass.
    EXPECT_EQ(readTimetableLine(c.line), c.found);
  }
}

TEST(TimetableText, ATextMergesTheSameClassAndSkipsTheRest) {
  const auto found = readTimetableText(
      "Week A\n"
      "Wed 09:00-10:00 Maths\n"
      "Tue 10:15-11:15 English\n"
      "Mon 09:00-10:00 maths\n"   // the same class on another day
      "Thu 09:00-10:30 Maths\n"   // other times: another class
      "garbage 1:00\n");
  // Monday's class joins Wednesday's earlier entry: it keeps first place and the spelling "Maths",
  // while its days are put in week order.
  const std::vector<TimetableClass> expected = {
      {{"MON", "WED"}, 540, 600, "Maths"},
      {{"TUE"}, 615, 675, "English"},
      {{"THU"}, 540, 630, "Maths"},
  };
  EXPECT_EQ(found, expected);
}

TEST(TimetableText, OnlyTheFirstLinesAndNoLongLinesAreRead) {
  std::string text(kMaxTimetableLineLength - 20, 'x');
  text = "Mon " + text + " 09:00-10:00 X\n";  // over the length: skipped
  text += "Tue 09:00-10:00 Y\n";
  // Blank lines count towards the cap: with 200 of them after the first two lines, the Wednesday
  // line is number 203.
  for (std::size_t i = 0; i < kMaxTimetableLines; ++i) text += "\n";
  text += "Wed 09:00-10:00 Z\n";  // past the line cap: never looked at
  const std::vector<TimetableClass> expected = {{{"TUE"}, 540, 600, "Y"}};
  EXPECT_EQ(readTimetableText(text), expected);
}

}  // namespace
}  // namespace timetable_text_test
}  // namespace plannora
