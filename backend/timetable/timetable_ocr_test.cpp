// OCR end to end on pictures the test draws: decode, recognise, read the classes.
#include "backend/timetable/timetable_grid.h"
#include "backend/timetable/timetable_ocr.h"
#include "backend/timetable/timetable_picture.h"
#include "backend/timetable/timetable_pictures_testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <tuple>

namespace plannora {
namespace timetable_ocr_test {


namespace {

using testing::GridRow;
using testing::PictureLook;

std::vector<TimetableClass> readFile(const std::string& bytes) {
  auto picture = TimetablePicture::decode(bytes);
  if (!picture) {
    ADD_FAILURE() << picture.error().message;
    return {};
  }
  // These tests are about what is read, not about the deadline: recognition under the sanitizers
  // on a loaded machine has taken over 30 s for one picture and was cut short there.
  return readTimetable(recogniseWords(*picture, std::chrono::minutes(10)));
}

const std::vector<std::string> kTypedWeek = {
    "Mon 09:00-10:00 Maths",
    "Tue 10:15-11:15 English",
    "Wed 09:00-10:00 Maths",
    "Fri 13:30-14:15 Art club",
};

const std::vector<TimetableClass> kTypedClasses = {
    {{"MON", "WED"}, 540, 600, "Maths"},
    {{"TUE"}, 615, 675, "English"},
    {{"FRI"}, 810, 855, "Art club"},
};

TEST(TimetableOcr, ReadsTypedLinesHoweverThePhotoWasTaken) {
  struct Case {
    const char* note;
    PictureLook look;
  };
  const Case cases[] = {
      {"a clean picture", {}},
      {"turned three degrees", {.turnDegrees = 3}},
      {"turned the other way", {.turnDegrees = -2.5}},
      {"grainy", {.noise = 18}},
      {"a JPEG stored sideways with its orientation tag", {.sideways = true, .format = ".jpg"}},
      {"a WebP", {.format = ".webp"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(readFile(testing::typedTimetable(kTypedWeek, c.look)), kTypedClasses);
  }
}

const std::vector<std::string> kDays = {"Mon", "Tue", "Wed"};
const std::vector<GridRow> kRows = {
    {"09:00-10:00", {"Maths", "English", "Maths"}},
    {"10:00-11:00", {"Biology", "", "History"}},
};
const std::vector<TimetableClass> kGridClasses = {
    {{"MON", "WED"}, 540, 600, "Maths"},
    {{"TUE"}, 540, 600, "English"},
    {{"MON"}, 600, 660, "Biology"},
    {{"WED"}, 600, 660, "History"},
};

TEST(TimetableOcr, ReadsAGridOfDaysByTimes) {
  struct Case {
    const char* note;
    PictureLook look;
    bool daysDown;
  };
  const Case cases[] = {
      {"days across the top", {}, false},
      {"days down the side", {}, true},
      {"turned two degrees and grainy", {.turnDegrees = 2, .noise = 12}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    auto found = readFile(testing::gridTimetable(kDays, kRows, c.look, c.daysDown));
    // The cells are read row by row; days down the side reads them day by day.
    std::ranges::sort(found, {}, [](const TimetableClass& k) { return std::tie(k.startMinutes, k.subject); });
    auto expected = kGridClasses;
    std::ranges::sort(expected, {}, [](const TimetableClass& k) { return std::tie(k.startMinutes, k.subject); });
    EXPECT_EQ(found, expected);
  }
}

TEST(TimetableOcr, ReadsAWeekWithFullDayNamesAndAfternoonRows) {
  // A school week as printed: full day names over the columns, times with AM and PM; fourteen
  // classes (Maths twice in its row).
  const std::vector<std::string> days = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday"};
  const std::vector<GridRow> rows = {
      {"8:30 - 9:20 AM", {"Maths", "English", "Maths", "Biology", "History"}},
      {"9:30 - 10:20 AM", {"Physics", "Chemistry", "", "Geography", "Art"}},
      {"11:00 - 11:50 AM", {"", "Music", "Drama", "", "Latin"}},
      {"1:00 - 1:50 PM", {"PE", "", "Computing", "French", ""}},
  };
  const std::vector<TimetableClass> expected = {
      {{"MON", "WED"}, 510, 560, "Maths"},
      {{"TUE"}, 510, 560, "English"},
      {{"THU"}, 510, 560, "Biology"},
      {{"FRI"}, 510, 560, "History"},
      {{"MON"}, 570, 620, "Physics"},
      {{"TUE"}, 570, 620, "Chemistry"},
      {{"THU"}, 570, 620, "Geography"},
      {{"FRI"}, 570, 620, "Art"},
      {{"TUE"}, 660, 710, "Music"},
      {{"WED"}, 660, 710, "Drama"},
      {{"FRI"}, 660, 710, "Latin"},
      {{"MON"}, 780, 830, "PE"},
      {{"WED"}, 780, 830, "Computing"},
      {{"THU"}, 780, 830, "French"},
  };
  EXPECT_EQ(readFile(testing::gridTimetable(days, rows)), expected);
}

TEST(TimetableOcr, APictureWithoutATimetableGivesNothing) {
  EXPECT_TRUE(readFile(testing::blankPicture()).empty());
  EXPECT_TRUE(readFile(testing::blankPicture({.noise = 25})).empty());
  EXPECT_TRUE(readFile(testing::typedTimetable({"Dear students,", "the library opens at 9 tomorrow."})).empty());
}

}  // namespace
}  // namespace timetable_ocr_test
}  // namespace plannora

