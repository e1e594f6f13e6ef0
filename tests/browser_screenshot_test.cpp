// A sample screen of about 200 widgets (rows, columns, decorated containers, styled texts,
// icons, a list) rendered to HTML and shot in headless Chromium: the picture has the phone's
// size and is not blank. The page and the PNG are left in the build folder to look at.
#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <filesystem>
#include <fstream>

#include "host_test_server.h"
#include "platform/ui/box_decoration.h"
#include "platform/ui/container.h"
#include "platform/ui/divider.h"
#include "platform/ui/flex.h"
#include "platform/ui/html_renderer.h"
#include "platform/ui/icon.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/testing/widget_tester.h"
#include "platform/ui/text.h"
#include "platform/ui/wrap.h"

namespace plannora::testing {
namespace browser_screenshot_test {
namespace {

using namespace plannora::ui;

constexpr const char* kIconFont = "/usr/share/fonts/woff/material-design-icons-iconfont/MaterialIcons-Regular.woff2";
constexpr Color kAccent{0xFF0093F4};
constexpr Color kInk{0xFF1D2733};
constexpr Color kMuted{0xFF8A939E};
// One colour for each entry of kSubjects in lessonRow, paired by index. Both arrays are read with
// i % 6, so an entry added or removed here needs the same change there and in the divisor; a
// shorter array would be read past its end.
const Color kSubjectColours[] = {Color{0xFFEF5350}, Color{0xFF66BB6A}, Color{0xFFFFA726},
                                 Color{0xFFAB47BC}, Color{0xFF26C6DA}, Color{0xFF5C6BC0}};

// The card is returned already wrapped in Expanded, so it belongs directly among a Row's children,
// where it shares the width with its neighbours; sampleScreen puts three in one Row. The colour
// tints the icon alone, the value and label keep the fixed text colours.
Widget statCard(const char* value, const char* label, int icon, Color colour) {
  return Expanded{.child = Container{
                      .padding = EdgeInsets::all(10),
                      .decoration = BoxDecoration{.color = Colors::white,
                                                  .borderRadius = BorderRadius::circular(14),
                                                  .boxShadow = {BoxShadow{.color = Color{0x22000000},
                                                                          .offset = {0, 2},
                                                                          .blurRadius = 8}}},
                      .child = Column{.crossAxisAlignment = CrossAxisAlignment::start,
                                      .spacing = 4,
                                      .children = {Icon{.icon = IconData{icon}, .size = 20, .color = colour},
                                                   Text{.data = value,
                                                        .style = {.fontSize = 20, .fontWeight = kFontBold, .color = kInk}},
                                                   Text{.data = label, .style = {.fontSize = 11, .color = kMuted}}}}}};
}

// Everything in the row follows from i, so the screen is the same on every run. For i = 9: 9 % 6 =
// 3 gives Biology and the fourth colour, the room is 109, 8 + 9 % 8 gives 9:00, and 9 % 3 == 0
// marks it "Now". Hours stay within 8 to 15. i must not be negative, since a negative remainder
// would index before the arrays.
Widget lessonRow(int i) {
  static const char* kSubjects[] = {"Mathematics", "Physics", "History", "Biology", "English", "Chemistry"};
  Color colour = kSubjectColours[i % 6];
  // The margin leaves the gap between one row and the next in the list. Inside, the Expanded
  // column takes the width the fixed parts leave, which pushes the "Now" or "Later" text and the
  // last icon to the right edge.
  return Container{
      .padding = EdgeInsets::symmetric(12, 10),
      .decoration = BoxDecoration{.color = Colors::white,
                                  .border = Border{.left = BorderSide{.color = colour, .width = 4}},
                                  .borderRadius = BorderRadius::circular(10)},
      .margin = EdgeInsets{.bottom = 8},
      .child = Row{.spacing = 10,
                   .children = {Container{.color = colour.withOpacity(0.15), .width = 36, .height = 36,
                                          .child = Center{.child = Icon{.icon = IconData{0xe80c}, .size = 18,
                                                                        .color = colour}}},
                                Expanded{.child = Column{
                                             .crossAxisAlignment = CrossAxisAlignment::start,
                                             .children = {Text{.data = kSubjects[i % 6],
                                                               .style = {.fontSize = 14, .fontWeight = FontWeight::w600,
                                                                         .color = kInk}},
                                                          Text{.data = "Room " + std::to_string(100 + i) + " \u00b7 " +
                                                                       std::to_string(8 + i % 8) + ":00",
                                                               .style = {.fontSize = 12, .color = kMuted}}}}},
                                Text{.data = i % 3 == 0 ? "Now" : "Later",
                                     .style = {.fontSize = 11, .fontWeight = kFontBold,
                                               .color = i % 3 == 0 ? kAccent : kMuted}},
                                Icon{.icon = IconData{0xe5cc}, .size = 18, .color = kMuted}}}};
}

// Stacks the header, the cards, the chips, the title and the divider at their own heights, then
// gives the list whatever height is left through Expanded.
Widget sampleScreen() {
  std::vector<Widget> chips;
  for (const char* name : {"All", "Tasks", "Exams", "Holidays", "Activities", "Homework"})
    chips.push_back(Container{.padding = EdgeInsets::symmetric(12, 6),
                              .decoration = BoxDecoration{.color = Color{0xFFE3F2FD},
                                                          .borderRadius = BorderRadius::circular(16)},
                              .child = Text{.data = name, .style = {.fontSize = 12, .color = kAccent}}});
  std::vector<Widget> lessons;
  // Twelve rows show each of the six subjects twice. A row is 11 widgets, so the loop supplies 132
  // of the screen's 182; lowering the count shrinks the page that the element check in the test
  // measures.
  for (int i = 0; i < 12; ++i) lessons.push_back(lessonRow(i));
  return Container{
      .color = Color{0xFFF4F6F9},
      .child = Column{
          .crossAxisAlignment = CrossAxisAlignment::stretch,
          .children = {
              Container{.padding = EdgeInsets{20, 56, 20, 20},
                        .decoration = BoxDecoration{.gradient = LinearGradient{.colors = {kAccent, Color{0xFF5C6BC0}}}},
                        .child = Row{.children = {
                                         Expanded{.child = Column{
                                                      .crossAxisAlignment = CrossAxisAlignment::start,
                                                      .children = {Text{.data = "Monday, 10 March",
                                                                        .style = {.fontSize = 13, .color = Color{0xCCFFFFFF}}},
                                                                   Text{.data = "Good morning, Alex",
                                                                        .style = {.fontSize = 22, .fontWeight = kFontBold,
                                                                                  .color = Colors::white}}}}},
                                         Container{.decoration = BoxDecoration{.color = Color{0x33FFFFFF},
                                                                               .shape = BoxShape::circle},
                                                   .width = 40, .height = 40,
                                                   .child = Center{.child = Icon{.icon = IconData{0xe7f4},
                                                                                 .color = Colors::white}}}}}},
              Padding{.padding = EdgeInsets::all(16),
                      .child = Row{.spacing = 10,
                                   .children = {statCard("5", "Classes", 0xe80c, kAccent),
                                                statCard("3", "Tasks due", 0xe85d, Color{0xFFFFA726}),
                                                statCard("1", "Exam", 0xe873, Color{0xFFEF5350})}}},
              Padding{.padding = EdgeInsets::symmetric(16, 0), .child = Wrap{.spacing = 8, .runSpacing = 8, .children = chips}},
              Padding{.padding = EdgeInsets{16, 16, 16, 8},
                      .child = Text{.data = "Today's classes",
                                    .style = {.fontSize = 16, .fontWeight = kFontBold, .color = kInk,
                                              .decoration = TextDecoration::underline, .decorationColor = kAccent}}},
              Divider{.height = 1, .indent = 16, .endIndent = 16},
              Expanded{.child = ListView{.padding = EdgeInsets::all(16), .children = lessons}},
          }}};
}

// The widget tree is built and laid out in the test process, written as one HTML page, and only
// then opened by Chromium through screenshot.mjs, which reports what it measured as a line of
// JSON. The size 393 by 852 appears in the tester, the renderer, the script's arguments and the
// expectations, and has to change in all of them together.
TEST(BrowserScreenshot, SampleScreenRendersAtPhoneSizeAndIsNotBlank) {
  WidgetTester tester({393, 852});
  tester.pumpWidget(sampleScreen());
  HtmlRenderer renderer;
  // Reads the render tree that pumpWidget built, so it must come after it. The page needs a
  // closing style tag: the font rule is inserted before the first one, and insert throws when find
  // comes back with npos.
  std::string page = renderer.renderDocument(*tester.binding().rootRender(), {393, 852}, "Sample screen");
  // The page is opened from a file, so its icon font comes straight from Debian's font package
  // (the host serves the same file as /assets/fonts/MaterialIcons-Regular.woff2).
  page.insert(page.find("</style>"), std::string("@font-face{font-family:'MaterialIcons';font-display:block;src:url('file://") +
                                         kIconFont + "') format('woff2')}\n");

  std::filesystem::path dir = std::filesystem::path(buildDir()) / "browser";
  // Must precede the write, as an ofstream does not create missing folders. A folder that already
  // exists is no error.
  std::filesystem::create_directories(dir);
  std::filesystem::path html = dir / "sample_screen.html", png = dir / "sample_screen.png";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the browser opens it.
  std::ofstream(html) << page;
  // Drops the picture of an earlier run, so the checks on the file at the end can only pass on one
  // made now. A missing file is no error here.
  std::filesystem::remove(png);

  CommandResult run = runBrowserScript("screenshot.mjs", {"file://" + html.string(), png.string(), "393", "852"});
  ASSERT_EQ(run.exitCode, 0) << run.output << "\n(the browser tests need `scripts/setup.sh test`)";
  std::string line = lastJsonLine(run.output);
  // Stops here when the script printed no result, because parse throws on empty text.
  ASSERT_FALSE(line.empty()) << run.output;
  auto stats = boost::json::parse(line).as_object();
  EXPECT_EQ(stats.at("width").as_int64(), 393);
  EXPECT_EQ(stats.at("height").as_int64(), 852);
  EXPECT_GT(stats.at("distinctColours").as_int64(), 5) << "a blank page has one colour";
  EXPECT_GT(stats.at("elements").as_int64(), 150) << line;
  EXPECT_TRUE(stats.at("iconFont").as_bool()) << "icons would show as empty boxes; install " << kIconFont
                                              << " with `scripts/setup.sh`";
  EXPECT_TRUE(std::filesystem::exists(png));
  // Strictly more than 1000 bytes, to catch a file that was created but holds next to nothing.
  // With no file at all file_size throws, which GoogleTest also reports as a failure.
  EXPECT_GT(std::filesystem::file_size(png), 1000u);
}

}  // namespace
}  // namespace browser_screenshot_test
}  // namespace plannora::testing
