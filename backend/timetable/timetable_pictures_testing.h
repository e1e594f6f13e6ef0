#pragma once
// Timetable pictures made by the tests: typed lines or a ruled grid of days by times, drawn
// black on white with a real font (libvips renders the text with Pango), then optionally
// turned a few degrees, sprinkled with noise, or stored sideways with an orientation tag the
// way a phone camera stores a photo held on its side.
//
// Lifetime: free functions returning the file's bytes. Threading: any.
// Example:
//   std::string png = typedTimetable({"Mon 09:00-10:00 Maths"}, {.turnDegrees = 3});
#include "backend/timetable/timetable_text.h"

#include <ostream>
#include <string>
#include <vector>

namespace plannora {
// How a failing test shows a class: {MON WED 540-600 "Maths"}.
void PrintTo(const TimetableClass& found, std::ostream* out);
}  // namespace plannora

namespace plannora::testing {

struct PictureLook {
  double turnDegrees = 0;   // turned clockwise, the corners filled white
  double noise = 0;         // standard deviation of grey noise added to every pixel
  bool sideways = false;    // stored turned a quarter, with EXIF orientation 6 (JPEG only)
  std::string format = ".png";  // ".png", ".jpg", ".gif", ".webp", ".heic"
};

std::string typedTimetable(const std::vector<std::string>& lines, const PictureLook& look = {});

// A header row "Time" + days, then one row per time range with its cells ("" for an empty
// cell). With daysDown the table is drawn the other way: days down the first column, times
// across the header row.
struct GridRow {
  std::string times;
  std::vector<std::string> cells;
};
std::string gridTimetable(const std::vector<std::string>& days, const std::vector<GridRow>& rows,
                          const PictureLook& look = {}, bool daysDown = false);

// A white page with nothing on it.
std::string blankPicture(const PictureLook& look = {});

}  // namespace plannora::testing
