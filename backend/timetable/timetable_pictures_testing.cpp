/*
 * Draws timetable pictures with libvips and returns them as encoded file bytes, ready to be handed
 * to the decoder under test. A page starts as a white or text image, is then turned and made
 * grainy, and is last stored sideways if asked and encoded by its file suffix. That order matters:
 * noise added after the turn also covers the filled corners, and the orientation tag has to
 * describe the finished page. libvips is started on the first call.
 */
#include "backend/timetable/timetable_pictures_testing.h"

#include <vips/vips8>

#include <algorithm>
#include <stdexcept>

// Fontconfig, which renders the tests' text, keeps its font cache until the process ends, and
// the HEIC encoder keeps a buffer of its own. Cairo's PDF font subsetter drops a small buffer
// of its own when the document is finished.
extern "C" const char* __lsan_default_suppressions() {
  // LeakSanitizer looks this function up by its exact name, hence the C linkage. Each line hides
  // the leaks whose stack passes through that library, so leaks elsewhere are still reported.
  return "leak:libfontconfig.so\nleak:libx265.so\nleak:libcairo.so\n";
}

namespace plannora {
void PrintTo(const TimetableClass& found, std::ostream* out) {
  *out << "{";
  for (const auto& day : found.days) *out << day << " ";
  *out << found.startMinutes << "-" << found.endMinutes << " \"" << found.subject << "\"}";
}
}  // namespace plannora

namespace plannora::testing {

namespace {

using vips::VImage;

void ensureVips() {
  // A static initialiser runs once even with several threads calling; after a failed start every
  // later call throws as well.
  static const bool started = VIPS_INIT("plannora-tests") == 0;
  if (!started) throw std::runtime_error("libvips could not start");
}

// Arithmetic on a libvips image yields a float image, so the result is cast back to 8-bit grey.
VImage white(int width, int height) { return (VImage::black(width, height) + 255).cast(VIPS_FORMAT_UCHAR); }

// Black text on white, `points` high at 72 dpi.
VImage textImage(const std::string& text, int points) {
  // At 72 dpi one point is one pixel, so `points` is also the font size in pixels.
  VImage mask = VImage::text(text.c_str(), VImage::option()
                                               ->set("font", ("DejaVu Sans " + std::to_string(points)).c_str())
                                               ->set("dpi", 72)
                                               ->set("spacing", points / 2));
  // The rendered mask is bright where there is ink; subtracting it from 255 gives dark letters on
  // white.
  return (255 - mask).cast(VIPS_FORMAT_UCHAR);
}

VImage withLook(VImage page, const PictureLook& look) {
  if (look.turnDegrees != 0)
    page = page.similarity(VImage::option()
                               ->set("angle", look.turnDegrees)
                               ->set("background", std::vector<double>{255}));
  if (look.noise > 0) {
    // The fixed seed gives the same grain in each run for a page of the same size, so a failure
    // can be repeated.
    VImage noise = VImage::gaussnoise(page.width(), page.height(), VImage::option()->set("sigma", look.noise)->set("mean", 0.0)->set("seed", 7));
    // The cast clips to 0..255, so on white paper noise can only darken: 255 + 10 stays 255, while
    // 255 - 10 becomes 245.
    page = (page + noise).cast(VIPS_FORMAT_UCHAR);
  }
  return page.cast(VIPS_FORMAT_UCHAR);
}

std::string save(VImage page, const PictureLook& look) {
  if (look.sideways) {
    // Stored turned a quarter to the left; orientation 6 says "turn right to view".
    page = page.rot270().copy();
    // Metadata is set on the copy made above, since libvips images may be shared between
    // operations. An 800 x 600 page is stored here as 600 x 800.
    page.set("orientation", 6);
  }
  if (look.format == ".heic" || look.format == ".webp") page = page.colourspace(VIPS_INTERPRETATION_sRGB);
  void* data = nullptr;
  std::size_t size = 0;
  page.write_to_buffer(look.format.c_str(), &data, &size,
                       look.format == ".heic" ? VImage::option()->set("lossless", true) : nullptr);
  // The size is passed because encoded bytes may contain zeros; the string has its own copy before
  // the buffer is freed.
  std::string bytes(static_cast<const char*>(data), size);
  g_free(data);
  return bytes;
}

}  // namespace

std::string typedTimetable(const std::vector<std::string>& lines, const PictureLook& look) {
  ensureVips();
  std::string text;
  for (const auto& line : lines) text += (text.empty() ? "" : "\n") + line;
  VImage ink = textImage(text, 26);
  // The ink sits 80 pixels from each edge, which is where the extra 160 in both sizes comes from.
  VImage page = white(ink.width() + 160, ink.height() + 160).insert(ink, 80, 80);
  return save(withLook(page, look), look);
}

std::string gridTimetable(const std::vector<std::string>& days, const std::vector<GridRow>& rows,
                          const PictureLook& look, bool daysDown) {
  ensureVips();
  // The table as a matrix of texts, first row and column the headers.
  std::vector<std::vector<std::string>> table;
  table.push_back({"Time"});
  for (const auto& day : days) table[0].push_back(day);
  for (const auto& row : rows) {
    table.push_back({row.times});
    for (const auto& cell : row.cells) table.back().push_back(cell);
  }
  if (daysDown) {
    // Swaps rows and columns: three days and two time rows make a table of 3 x 4, turned into 4 x
    // 3. The result has as many rows as the header has cells, so no row may hold more cells than
    // there are days.
    std::vector<std::vector<std::string>> turned(table[0].size(), std::vector<std::string>(table.size()));
    for (std::size_t r = 0; r < table.size(); ++r)
      for (std::size_t c = 0; c < table[r].size(); ++c) turned[c][r] = table[r][c];
    table = std::move(turned);
  }
  constexpr int kCellWidth = 260, kCellHeight = 90, kMargin = 60;
  const int columns = static_cast<int>(table[0].size());
  // Two time rows and their header give 120 + 3 * 90 = 390 pixels.
  const int height = kMargin * 2 + kCellHeight * static_cast<int>(table.size());
  const int width = kMargin * 2 + kCellWidth * columns;
  VImage page = white(width, height);
  for (std::size_t r = 0; r < table.size(); ++r) {
    for (std::size_t c = 0; c < table[r].size(); ++c) {
      if (table[r][c].empty()) continue;
      VImage ink = textImage(table[r][c], 20);
      // Centres the text in its cell but keeps it at least 10 pixels from the left line; text
      // wider than the cell runs on to the right.
      const int x = kMargin + static_cast<int>(c) * kCellWidth + std::max(10, (kCellWidth - ink.width()) / 2);
      const int y = kMargin + static_cast<int>(r) * kCellHeight + std::max(10, (kCellHeight - ink.height()) / 2);
      page = page.insert(ink, x, y);
    }
  }
  // draw_line changes the image it is called on, so the page first becomes a memory image of its
  // own.
  page = page.copy_memory();  // drawn on in place
  const std::vector<double> black{0};
  // One line more than there are rows, to close the table at the bottom; the columns below do the
  // same.
  for (int r = 0; r <= static_cast<int>(table.size()); ++r)
    page.draw_line(black, kMargin, kMargin + r * kCellHeight, width - kMargin, kMargin + r * kCellHeight);
  for (int c = 0; c <= columns; ++c)
    page.draw_line(black, kMargin + c * kCellWidth, kMargin, kMargin + c * kCellWidth, height - kMargin);
  return save(withLook(page, look), look);
}

std::string blankPicture(const PictureLook& look) {
  ensureVips();
  return save(withLook(white(800, 600), look), look);
}

}  // namespace plannora::testing
