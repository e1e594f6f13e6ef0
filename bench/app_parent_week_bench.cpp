// One frame of the parent's week view after a state change, up to the HTML the host sends: three
// students and 150 entries in the week (exams, activities, holidays and tasks); one entry is
// renamed, the view is built again, laid out and rendered to HTML.
// Baseline, measured in the same run: the toolkit's render of about 2,000 primitives to HTML
// (bench/render_baseline.h). Goal: under 1 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <boost/asio/io_context.hpp>
#include <fmt/format.h>

#include "bench/figures.h"
#include "bench/render_baseline.h"
#include "lib/design/plannora_theme_style.h"
#include "lib/features/parent/schedule/widgets/schedule_week_view.h"
#include "platform/core/clock.h"
#include "platform/core/time_zone.h"
#include "platform/ui/binding.h"
#include "platform/ui/html_renderer.h"
#include "platform/ui/render_element.h"
#include "platform/ui/theme.h"

namespace {

using namespace plannora;
using namespace plannora::ui;

// Monday 10 March 2025, 10:00 UTC.
constexpr std::int64_t kNow = 1'741'600'800'000'000;

int countPrimitives(const RenderElement& e) {
  int n = 1;
  for (RenderElement* c : e.renderChildren()) n += countPrimitives(*c);
  return n;
}

ScheduleState busyWeek() {
  ScheduleState s;
  s.isLoading = false;
  s.children = {{"Ann Lee", "", "a"}, {"Ben Lee", "", "b"}, {"Cal Lee", "", "c"}};
  s.selectedChildIds = {"a", "b", "c"};
  s.viewMode = ScheduleViewMode::week;
  s.selectedDate = "2025-03-12";
  const char* kinds[] = {"EXAM", "EXTRA", "TASK", "TASK", "EXTRA", "HOLIDAY"};
  for (int i = 0; i < 150; ++i) {
    CalendarApiEvent e;
    e.id = "e" + std::to_string(i);
    e.entityType = kinds[i % 6];
    const int day = 10 + i % 7, hour = 7 + (i * 5) % 12;
    e.startTime = fmt::format("2025-03-{:02}T{:02}:00:00", day, hour);
    e.endTime = fmt::format("2025-03-{:02}T{:02}:45:00", day, hour);
    e.userId = s.children[static_cast<std::size_t>(i % 3)].id;
    e.metaData.name = "Entry " + std::to_string(i);
    e.completed = i % 4 == 0;
    s.calendarEvents.push_back(std::move(e));
  }
  return s;
}

struct Surface {
  boost::asio::io_context io;
  std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(io, kNow);
  WidgetsBinding binding{{}, clock.get()};
  explicit Surface(Widget root) {
    setClock(clock);  // "today" and the overdue rule read the process clock
    binding.setSurface(MediaQueryData{.size = {393, 852}});
    binding.attachRootWidget(std::move(root));
    binding.drawFrame();
  }
};

Widget weekScreen(ScheduleState state) {
  return Theme{.data = PlannoraThemeStyle::lightTheme(), .child = ScheduleWeekView{.state = std::move(state)}};
}

// The screens live until the process ends and are never torn down: at exit the toolkit's
// per-thread records may already be gone.
Surface& week() {
  static Surface& s = *new Surface(weekScreen(busyWeek()));
  return s;
}
Surface& baseline() {
  static Surface& s = *new Surface(bench::renderBaselineList());
  return s;
}

void BM_RenderHtml2000(benchmark::State& state) {
  Surface& s = baseline();
  std::string out;
  for (auto _ : state) {
    HtmlRenderer renderer;  // everything drawn (a renderer keeps what did not change since its last frame)
    out.clear();
    renderer.renderTo(*s.binding.rootRender(), {393, 852}, out);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_RenderHtml2000)->Unit(benchmark::kMicrosecond);

void BM_ParentWeek150(benchmark::State& state) {
  Surface& s = week();
  ScheduleState data = busyWeek();
  HtmlRenderer renderer;
  std::string out;
  bool flip = false;
  for (auto _ : state) {
    flip = !flip;
    data.calendarEvents[0].metaData.name = flip ? "Entry moved" : "Entry 0";
    s.binding.attachRootWidget(weekScreen(data));
    s.binding.drawFrame();
    out.clear();
    renderer.renderTo(*s.binding.rootRender(), {393, 852}, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["primitives"] = countPrimitives(*s.binding.rootRender());
  state.counters["bytes"] = static_cast<double>(out.size());
}
BENCHMARK(BM_ParentWeek150)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  setLocalTimeZone("UTC");
  const auto times = plannora::bench::runBenchmarks(argc, argv);
  if (!times) return 1;
  plannora::bench::reportTimes(
      *times, "BM_ParentWeek150", "BM_RenderHtml2000",
      {.name = "parent week",
       .what = fmt::format("the parent's week view, 3 students and 150 entries ({} primitives), state change to HTML",
                           countPrimitives(*week().binding.rootRender())),
       .goalBelow = 1000,
       .baselineWhat = "the toolkit's 2,000-primitive render"});
  return 0;
}
