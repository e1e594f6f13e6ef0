// The calendar views drawn by the HTML renderer and shot in headless Chromium, in the light and
// the dark theme: month, week and day views, the schedule, an appointment being dragged with its
// drop time, and the date picker. Each picture has the phone's size and is not blank; the pages
// and pictures are left in build/browser/calendar/ to look at.
#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <filesystem>
#include <fstream>

#include "host_test_server.h"
#include "platform/ui/calendar_view.h"
#include "platform/ui/container.h"
#include "platform/ui/date_range_picker.h"
#include "platform/ui/html_renderer.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/testing/widget_tester.h"
#include "platform/ui/theme.h"

namespace plannora::testing {
namespace browser_calendar_view_test {
namespace {

using namespace plannora::ui;

// Every date in these tests falls in March 2025, around the testers' fixed clock of 12 March,
// 10:20, so the pictures don't depend on the day of the run.
DateTime at(int d, int h, int m = 0) { return DateTime::local(2025, 3, d, h, m); }

// A student's March: classes every weekday, a few tasks and exams, a holiday.
std::vector<CalendarAppointment> month() {
  const Color maths{0xFF3366CC}, physics{0xFF2FA36B}, history{0xFFE07A5F}, extra{0xFF8A6FE0}, holiday{0xFF3A4A63};
  std::vector<CalendarAppointment> out;
  for (int d = 3; d <= 31; ++d) {
    // Monday counts as 1, so 6 and 7 are the weekend. 3 March 2025 is a Monday, which makes the
    // loop start on a full school week.
    int weekday = DateTime::local(2025, 3, d).weekday();
    if (weekday >= 6) continue;
    out.push_back({.title = "Maths", .start = at(d, 9), .end = at(d, 10, 30), .color = maths});
    // Odd weekdays (Monday, Wednesday, Friday) get Physics and the next line gives Tuesday and
    // Thursday History, so the two overlapping slots never share a day.
    if (weekday % 2) out.push_back({.title = "Physics", .start = at(d, 11), .end = at(d, 12), .color = physics});
    if (weekday == 2 || weekday == 4) out.push_back({.title = "History", .start = at(d, 11, 30), .end = at(d, 13), .color = history});
    if (weekday == 3) out.push_back({.title = "Choir", .start = at(d, 16), .end = at(d, 17, 30), .color = extra});
  }
  // Not marked all-day though it fills the day: on Wednesday the 12th it overlaps Maths, Physics,
  // Lab report and Choir, which makes the views lay out overlapping tiles.
  out.push_back({.title = "Essay due", .start = at(12, 0), .end = at(12, 23, 59), .color = history});
  out.push_back({.title = "Lab report", .start = at(12, 14), .end = at(12, 15), .color = physics});
  out.push_back({.title = "Spring break", .start = at(17, 0), .end = at(21, 0), .color = holiday, .isAllDay = true});
  // Starts at 13:00 on a Thursday, the minute that day's History ends: neighbours that touch
  // without overlapping.
  out.push_back({.title = "Algebra exam", .start = at(13, 13), .end = at(13, 15), .color = maths});
  return out;
}

// Draws the tree as it stands, without pumping, so the caller must pump first. A failed script is
// recorded but doesn't stop the run; the caller passes the returned line of picture statistics to
// expectDrawn.
std::string shoot(WidgetTester& tester, const std::string& name) {
  std::filesystem::path dir = std::filesystem::path(buildDir()) / "browser" / "calendar";
  std::filesystem::create_directories(dir);
  HtmlRenderer renderer;
  std::string html = renderer.renderDocument(*tester.binding().rootRender(), {393, 852}, "Calendar");
  std::filesystem::path file = dir / (name + ".html"), png = dir / (name + ".png");
  // The temporary stream closes at the end of this statement, so the page is fully on disk before
  // the browser opens it.
  std::ofstream(file) << html;
  // A picture left by an earlier run must not pass for this one's; removing a file that isn't
  // there is no error.
  std::filesystem::remove(png);
  CommandResult run = runBrowserScript("screenshot.mjs", {"file://" + file.string(), png.string(), "393", "852"});
  EXPECT_EQ(run.exitCode, 0) << run.output << "\n(the browser tests need `scripts/setup.sh test`)";
  return lastJsonLine(run.output);
}

void expectDrawn(const std::string& line) {
  // Leaves only this function, before the parser would throw on an empty line; the caller goes on
  // to its next picture.
  ASSERT_FALSE(line.empty());
  auto stats = boost::json::parse(line).as_object();
  EXPECT_EQ(stats.at("width").as_int64(), 393);
  EXPECT_EQ(stats.at("height").as_int64(), 852);
  EXPECT_GT(stats.at("distinctColours").as_int64(), 5) << "a blank page has one colour";
}

void shootViews(Brightness brightness, const std::string& themeName) {
  struct Shot {
    CalendarView view;
    const char* name;
  };
  for (Shot shot : {Shot{CalendarView::month, "month"}, Shot{CalendarView::week, "week"}, Shot{CalendarView::day, "day"},
                    Shot{CalendarView::schedule, "schedule"}}) {
    SCOPED_TRACE(shot.name);
    // Declared before the tester, so it outlives the calendar that holds its address. Each view
    // gets a fresh one, so the week's drag can't reach the pictures after it.
    CalendarDataSource source(month());
    WidgetTester tester({393, 852}, DateTime::local(2025, 3, 12, 10, 20).microsecondsSinceEpoch());
    tester.pumpWidget(Theme{
        .data = ThemeData{.colorScheme = {.brightness = brightness}},
        .child = Calendar{.view = shot.view,
                          .dataSource = &source,
                          .initialDisplayDate = at(12, 8),
                          .firstDayOfWeek = 1,
                          .allowDragAndDrop = true,
                          .timeSlotViewSettings = {.timeIntervalHeight = 64, .timeFormat = "h a"}}});
    tester.pump();
    expectDrawn(shoot(tester, std::string(shot.name) + "_" + themeName));
    if (shot.view == CalendarView::week) {
      // Mid-drag: the lifted tile follows the finger and the ruler shows the drop time.
      Offset from = tester.getCenter(find::text("Lab report"));
      tester.sendPointer({PointerEvent::Kind::down, 1, from});
      // The finger rests for 600 ms of test time before it moves, so the press is a hold that
      // lifts the tile.
      tester.pump(std::chrono::milliseconds(600));
      // Seven day columns in a width of 393 are at most 56 wide, so 60 across is more than a day;
      // 90 down is about 1.4 slots of 64.
      tester.sendPointer({PointerEvent::Kind::move, 1, {from.dx + 60, from.dy + 90}});
      tester.pump();
      // Checked before the shot, since a plain week view would pass expectDrawn just as well.
      EXPECT_TRUE(tester.state<CalendarState>(find::byType<Calendar>()).dragging());
      expectDrawn(shoot(tester, "week_dragging_" + themeName));
      tester.sendPointer({PointerEvent::Kind::up, 1, {from.dx + 60, from.dy + 90}});
      tester.pump();
    }
    // Takes the calendar off the tree while its data source is still alive.
    tester.pumpWidget(SizedBox{});
  }
  WidgetTester tester({393, 852}, DateTime::local(2025, 3, 12, 10, 20).microsecondsSinceEpoch());
  // The range runs from Monday the 10th to Friday the 14th, with the clock's own day, the 12th,
  // inside it.
  tester.pumpWidget(Theme{.data = ThemeData{.colorScheme = {.brightness = brightness}},
                          .child = Container{.color = brightness == Brightness::dark ? Color{0xFF151A23} : Colors::white,
                                             .child = DateRangePicker{.selectionMode = DateRangePickerSelectionMode::range,
                                                                      .initialRangeStart = at(10, 0),
                                                                      .initialRangeEnd = at(14, 0),
                                                                      .firstDayOfWeek = 1}}});
  tester.pump();
  expectDrawn(shoot(tester, "date_picker_" + themeName));
  tester.pumpWidget(SizedBox{});
}

TEST(BrowserCalendarView, LightThemeViewsAreDrawn) { shootViews(Brightness::light, "light"); }

TEST(BrowserCalendarView, DarkThemeViewsAreDrawn) { shootViews(Brightness::dark, "dark"); }

}  // namespace
}  // namespace browser_calendar_view_test
}  // namespace plannora::testing
