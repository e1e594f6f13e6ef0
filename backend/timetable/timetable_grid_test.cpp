#include "backend/timetable/timetable_grid.h"

#include "backend/timetable/timetable_pictures_testing.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace plannora {
namespace timetable_grid_test {
namespace {

// A word as OCR reports it: 12 pixels a letter, 20 high, its top-left corner at (x, y).
OcrWord word(const std::string& text, int x, int y, int line) {
  return {text, x, y, x + 12 * static_cast<int>(text.size()), y + 20, line, 90};
}

// "Time Mon Tue Wed" across the top, times down the side, cells 200 wide and 60 high.
std::vector<OcrWord> gridOfDaysAcross() {
  return {
      word("Time", 10, 10, 0), word("Mon", 210, 10, 0), word("Tue", 410, 10, 0), word("Wed", 610, 10, 0),
      word("09:00-10:00", 10, 70, 1), word("Maths", 200, 70, 1), word("English", 390, 70, 1), word("Maths", 600, 70, 1),
      // OCR set each word of this clock range on a line of its own; a cell of three words; a
      // table rule read as a bar.
      word("10:00", 10, 130, 2), word("-", 74, 130, 3), word("11:00", 90, 130, 4), word("Design", 150, 130, 5),
      word("&", 228, 130, 5), word("Tech", 246, 130, 5), word("|", 320, 130, 5), word("History", 590, 130, 6),
  };
}

const std::vector<TimetableClass> kAcross = {
    {{"MON", "WED"}, 540, 600, "Maths"},
    {{"TUE"}, 540, 600, "English"},
    {{"MON"}, 600, 660, "Design & Tech"},
    {{"WED"}, 600, 660, "History"},
};

TEST(TimetableGrid, ReadsDaysAcrossTheTopAndTimesDownTheSide) {
  EXPECT_EQ(readTimetableGrid(gridOfDaysAcross()), kAcross);
  EXPECT_EQ(readTimetable(gridOfDaysAcross()), kAcross);  // no line follows the line rule
}

TEST(TimetableGrid, ReadsDaysDownTheSideAndTimesAcrossTheTop) {
  const std::vector<OcrWord> words = {
      word("Day", 10, 10, 0), word("09:00-10:00", 160, 10, 0), word("10:00-11:00", 310, 10, 0),
      word("Mon", 10, 70, 1), word("Maths", 160, 70, 1), word("Biology", 310, 70, 1),
      word("Tue", 10, 130, 2), word("Art", 310, 130, 2),
  };
  const std::vector<TimetableClass> expected = {
      {{"MON"}, 540, 600, "Maths"},
      {{"MON"}, 600, 660, "Biology"},
      {{"TUE"}, 600, 660, "Art"},
  };
  EXPECT_EQ(readTimetableGrid(words), expected);
}

TEST(TimetableGrid, AWordBelongsToTheNearestHeaderAndBand) {
  auto words = gridOfDaysAcross();
  // Off-centre in its cell, but still nearer Tuesday than Wednesday, and above the band's end.
  words.push_back(word("PE", 470, 155, 7));
  // Beyond the last column by more than half a column: no day's.
  words.push_back(word("Notes", 900, 70, 8));
  // Under the last row by more than half a row: no time's.
  words.push_back(word("Lunch", 160, 260, 9));
  auto expected = kAcross;
  expected.push_back({{"TUE"}, 600, 660, "PE"});
  std::ranges::sort(expected, {}, [](const TimetableClass& k) { return std::pair(k.startMinutes, k.days.front()); });
  auto found = readTimetableGrid(words);
  std::ranges::sort(found, {}, [](const TimetableClass& k) { return std::pair(k.startMinutes, k.days.front()); });
  EXPECT_EQ(found, expected);
}

TEST(TimetableGrid, AClockRangeTakesTheMeridiemAfterIt) {
  // OCR sets "1:00", "-", "1:50" and "PM" apart; "1:00 - 1:50" alone would read as a range
  // in the night.
  const std::vector<OcrWord> words = {
      word("Time", 10, 10, 0), word("Monday", 210, 10, 0), word("Tuesday", 410, 10, 0),
      word("9:00", 10, 70, 1), word("-", 62, 70, 1), word("9:50", 78, 70, 1), word("AM", 130, 70, 1),
      word("Maths", 210, 70, 1),
      word("1:00", 10, 130, 2), word("-", 62, 130, 2), word("1:50", 78, 130, 2), word("PM", 130, 130, 2),
      word("Art", 210, 130, 2), word("Music", 410, 130, 2),
  };
  const std::vector<TimetableClass> expected = {
      {{"MON"}, 540, 590, "Maths"},
      {{"MON"}, 780, 830, "Art"},
      {{"TUE"}, 780, 830, "Music"},
  };
  EXPECT_EQ(readTimetableGrid(words), expected);
}

TEST(TimetableGrid, NeedsBothDaysAndTimes) {
  EXPECT_TRUE(readTimetableGrid({}).empty());
  EXPECT_TRUE(readTimetableGrid({word("Mon", 10, 10, 0), word("Maths", 10, 70, 1)}).empty());
  EXPECT_TRUE(readTimetableGrid({word("09:00-10:00", 10, 10, 0), word("Maths", 160, 10, 0)}).empty());
}

TEST(TimetableGrid, TypedLinesWinOverTheGrid) {
  // Read as a grid, "Mon" would head a column holding "Maths"; the line rule reads the line.
  const std::vector<OcrWord> words = {word("Mon", 10, 10, 0), word("09:00-10:00", 60, 10, 0), word("Maths", 200, 10, 0)};
  const std::vector<TimetableClass> expected = {{{"MON"}, 540, 600, "Maths"}};
  EXPECT_EQ(readTimetable(words), expected);
}

}  // namespace
}  // namespace timetable_grid_test
}  // namespace plannora
