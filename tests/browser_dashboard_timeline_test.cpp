// The dashboard's timeline rows and day sections rendered to HTML and shot in headless Chromium
// in the light and the dark theme: a completed class, the class on now (hero card with its
// countdown and progress), a task with its tick, an activity, a needs-attention card, the legend
// and the week-ahead pieces; the quick-capture card under the filter chips, and the same under the
// tutorial's tint with the Classes chip cut out. The pages and PNGs are left in
// build/browser/dashboard/ to look at.
#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <filesystem>
#include <fstream>

#include "host_test_server.h"
#include "lib/design/design_testing.h"
#include "lib/features/common/testing/dashboard_entries_testing.h"
#include "lib/features/home/widgets/home_dash_colors.h"
#include "lib/features/home/widgets/home_page_day_sections.h"
#include "lib/features/home/widgets/home_page_header.h"
#include "lib/features/home/widgets/home_page_timeline_row.h"
#include "lib/features/home/widgets/home_tutorial_cutout.h"
#include "lib/features/home/widgets/vexa_task_card.h"
#include "platform/core/zone_pin_testing.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/html_renderer.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/stack.h"
#include "platform/ui/testing/widget_tester.h"

namespace plannora::testing {
namespace browser_dashboard_timeline_test {
namespace {

using namespace plannora::ui;

constexpr const char* kIconFont = "/usr/share/fonts/woff/material-design-icons-iconfont/MaterialIcons-Regular.woff2";

Widget dashboardBody(bool dark) {
  auto running = classAt({.id = "math", .subject = "Math", .subjectId = "s-math", .color = "#4A7BF7",
                          .start = "2026-03-10T09:00:00", .end = "2026-03-10T10:00:00", .room = "B12", .teacher = "Mr Roe"});
  running.dueTasks = 2;
  running.metaData.module = "Algebra";
  const std::vector<ScheduleItem> today{
      classAt({.id = "hist", .subject = "History", .color = "#FF7A59", .start = "2026-03-10T08:00:00",
               .end = "2026-03-10T08:45:00", .room = "A1", .completed = true}),
      running,
      taskDue({.id = "essay", .title = "Essay draft", .subject = "English", .color = "#EC5FA3", .due = "2026-03-10T17:00:00"}),
      examAt({.id = "bio", .subject = "Biology", .color = "#23B27E", .start = "2026-03-10T13:00:00", .end = "2026-03-10T14:00:00",
              .room = "Hall"}),
      activityAt({.id = "chess", .subject = "Chess club", .start = "2026-03-10T15:00:00", .end = "2026-03-10T16:00:00"})};
  const auto timeline = HomeTimelineEntry::fromSchedule(today);
  std::vector<Widget> children{
      HomePageSectionLabel{.label = "Needs attention", .dotColour = kHomeOverdue},
      HomePageNeedsAttentionCard{.item = taskDue({.id = "late", .title = "Lab report", .subject = "Physics", .color = "#14B8A6",
                                                  .due = "2026-03-09T10:00:00", .overDue = true})},
      HomePageSectionLabel{.label = "Today"}};
  for (std::size_t i = 0; i < timeline.size(); ++i)
    children.push_back(HomePageTimelineRow{.entry = timeline[i], .isLast = i + 1 == timeline.size()});
  children.push_back(HomePageLegendBar{.classCount = 2, .classLabel = "Classes", .taskCount = 1, .examCount = 1});
  children.push_back(SizedBox{.height = 12});
  children.push_back(Padding{.padding = EdgeInsets::symmetric(16, 0),
                             .child = HomePageDaySectionHeader{.title = "Tomorrow", .dateLabel = "Wed, Mar 11",
                                                               .summary = "1 exam · 2 classes", .expanded = true}});
  children.push_back(HomePageDaySubHeader{.date = DateTime::local(2026, 3, 11), .count = 1});
  children.push_back(HomePageDayRow{.item = examAt({.id = "chem", .subject = "Chemistry", .color = "#C062D6",
                                                    .start = "2026-03-11T09:00:00", .end = "2026-03-11T10:30:00", .room = "Lab 2"})});
  children.push_back(HomePageDaySubHeader{.date = DateTime::local(2026, 3, 12)});
  children.push_back(HomePageNothingScheduled{});
  return themed(dark ? PlannoraThemeEnum::dark : PlannoraThemeEnum::light,
                Container{.color = dark ? Color{0xFF0F172A} : Color{0xFFF1F5F9}, .child = ListView{.children = children}});
}

// The pinned chips above the quick-capture card (its input, the example chips fading toward the
// end, the manual link), as on a day with classes and no task; with `tutorial`, under the tint
// of the tutorial that points at the Classes chip.
Widget captureBody(bool dark, bool tutorial) {
  const ScheduleItem target = classAt({.id = "math", .subject = "Mathematics", .subjectId = "s-math", .color = "#4A7BF7",
                                       .start = "2026-03-10T09:00:00", .end = "2026-03-10T10:00:00", .room = "B12"});
  GlobalKeyBase classesChip;
  Widget column = Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                         .children = {SizedBox{.height = 40},
                                      HomePageFilterHList{.classCount = 2, .examCount = 1, .classesChipKey = classesChip},
                                      VexaTaskCard{.targetClass = target},
                                      HomePageSectionLabel{.label = "Today"}}};
  std::vector<Widget> layers{Container{.color = dark ? Color{0xFF0F172A} : Color{0xFFF1F4F9}, .child = column}};
  if (tutorial) layers.push_back(Positioned::fill(HomeTutorialCutout{.target = classesChip}));
  return themed(dark ? PlannoraThemeEnum::dark : PlannoraThemeEnum::light,
                Stack{.fit = StackFit::expand, .children = std::move(layers)});
}

// Renders the widget, shoots it and checks the picture has colour and icons.
void shoot(const std::string& name, Widget body, bool settleFrames) {
  WidgetTester tester({393, 852}, DateTime::local(2026, 3, 10, 9, 30).microsecondsSinceEpoch());
  tester.pumpWidget(std::move(body));
  // The tutorial's hole is measured after the first frame.
  if (settleFrames) tester.pump();
  const std::filesystem::path dir = std::filesystem::path(buildDir()) / "browser" / "dashboard";
  std::filesystem::create_directories(dir);
  HtmlRenderer renderer;
  std::string page = renderer.renderDocument(*tester.binding().rootRender(), {393, 852}, "Dashboard");
  page.insert(page.find("</style>"), std::string("@font-face{font-family:'MaterialIcons';font-display:block;src:url('file://") +
                                         kIconFont + "') format('woff2')}\n");
  const auto html = dir / (name + ".html"), png = dir / (name + ".png");
  std::ofstream(html) << page;
  std::filesystem::remove(png);
  CommandResult run = runBrowserScript("screenshot.mjs", {"file://" + html.string(), png.string(), "393", "852"});
  ASSERT_EQ(run.exitCode, 0) << run.output << "\n(the browser tests need `scripts/setup.sh test`)";
  const std::string line = lastJsonLine(run.output);
  ASSERT_FALSE(line.empty()) << run.output;
  const auto stats = boost::json::parse(line).as_object();
  EXPECT_GT(stats.at("distinctColours").as_int64(), 10) << line;
  EXPECT_TRUE(stats.at("iconFont").as_bool());
  EXPECT_GT(std::filesystem::file_size(png), 1000u);
}

TEST(BrowserDashboardTimeline, TimelineAndDaySectionsInBothThemes) {
  ZonePin zone("Europe/Berlin");
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    const std::string theme = dark ? "dark" : "light";
    shoot("timeline_" + theme, dashboardBody(dark), false);
    shoot("quick_capture_" + theme, captureBody(dark, false), false);
    shoot("tutorial_" + theme, captureBody(dark, true), true);
  }
}

}  // namespace
}  // namespace browser_dashboard_timeline_test
}  // namespace plannora::testing
