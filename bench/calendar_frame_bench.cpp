// One frame of the calendar views after a state change, up to the HTML the host sends: the
// month view over 300 appointments and the week view over 150 (the data source changes one
// appointment, the calendar rebuilds, lays out and is rendered to HTML).
// Baseline, measured in the same run: the toolkit's render benchmark, about 2,000 primitives
// (200 list rows) rendered to HTML. Goal: under 1 ms each.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <boost/asio/io_context.hpp>
#include <fmt/format.h>

#include "bench/figures.h"
#include "bench/render_baseline.h"
#include "platform/core/clock.h"
#include "platform/ui/binding.h"
#include "platform/ui/box_decoration.h"
#include "platform/ui/calendar_view.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/html_renderer.h"
#include "platform/ui/icon.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/render_element.h"
#include "platform/ui/text.h"

namespace {

using namespace plannora;
using namespace plannora::ui;

constexpr Color kColours[] = {Color{0xFF3366CC}, Color{0xFF8A6FE0}, Color{0xFF3A4A63}, Color{0xFF2FA36B}, Color{0xFFE07A5F}};

// `count` appointments spread over the weeks around 12 March 2025 (`days` days from `first`),
// a few of them all day.
std::vector<CalendarAppointment> appointments(int count, DateTime first, int days) {
  std::vector<CalendarAppointment> out;
  for (int i = 0; i < count; ++i) {
    DateTime day = first.addDays(i % days);
    int hour = 7 + (i * 5) % 13;
    out.push_back({.title = "Lesson " + std::to_string(i),
                   .start = DateTime::local(day.year(), day.month(), day.day(), hour, (i % 2) * 30),
                   .end = DateTime::local(day.year(), day.month(), day.day(), hour + 1, (i % 2) * 30),
                   .color = kColours[i % 5],
                   .isAllDay = i % 17 == 0});
  }
  return out;
}

struct Frame {
  boost::asio::io_context io;
  std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(io, 1'741'600'800'000'000);
  WidgetsBinding binding{{}, clock.get()};
  CalendarDataSource source;
  std::vector<CalendarAppointment> list;
  int primitives = 0;
  int flip = 0;

  Frame(CalendarView view, std::vector<CalendarAppointment> all) : list(std::move(all)) {
    source.setAppointments(list);
    binding.setSurface(MediaQueryData{.size = {393, 852}});
    binding.attachRootWidget(Calendar{.view = view,
                                      .dataSource = &source,
                                      .initialDisplayDate = DateTime::local(2025, 3, 12, 8),
                                      .firstDayOfWeek = 1,
                                      .allowDragAndDrop = true,
                                      .timeSlotViewSettings = {.timeIntervalHeight = 200}});
    binding.drawFrame();
    binding.drawFrame();
    count(*binding.rootRender());
  }
  ~Frame() { binding.attachRootWidget(SizedBox{}); }
  void count(const RenderElement& e) {
    ++primitives;
    for (RenderElement* c : e.renderChildren()) count(*c);
  }
  // The state change: one appointment renamed.
  void change() {
    list[0].title = ++flip % 2 ? "Lesson moved" : "Lesson 0";
    source.setAppointments(list);
  }
};

// The screens live until the process ends and are never torn down: at exit the toolkit's
// per-thread records may already be gone.
Frame& month() {
  static Frame& f = *new Frame(CalendarView::month, appointments(300, DateTime::local(2025, 2, 24), 42));
  return f;
}
Frame& week() {
  static Frame& f = *new Frame(CalendarView::week, appointments(150, DateTime::local(2025, 3, 10), 7));
  return f;
}

void runFrame(benchmark::State& state, Frame& f) {
  HtmlRenderer renderer;
  std::string out;
  for (auto _ : state) {
    f.change();
    f.binding.drawFrame();
    out.clear();
    renderer.renderTo(*f.binding.rootRender(), {393, 852}, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["primitives"] = f.primitives;
  state.counters["bytes"] = static_cast<double>(out.size());
}

void BM_MonthView300(benchmark::State& state) { runFrame(state, month()); }
BENCHMARK(BM_MonthView300)->Unit(benchmark::kMicrosecond);

void BM_WeekView150(benchmark::State& state) { runFrame(state, week()); }
BENCHMARK(BM_WeekView150)->Unit(benchmark::kMicrosecond);

// The toolkit's render benchmark (bench/render_baseline.h), rendered to HTML in full.
struct ListScreen {
  boost::asio::io_context io;
  std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(io, 1'741'600'800'000'000);
  WidgetsBinding binding{{}, clock.get()};
  ListScreen() {
    binding.setSurface(MediaQueryData{.size = {393, 852}});
    binding.attachRootWidget(bench::renderBaselineList());
    binding.drawFrame();
  }
};

void BM_RenderHtml2000Baseline(benchmark::State& state) {
  static ListScreen& s = *new ListScreen;  // never torn down, as the frames above
  std::string out;
  for (auto _ : state) {
    HtmlRenderer renderer;  // everything drawn (a renderer keeps what did not change since its last frame)
    out.clear();
    renderer.renderTo(*s.binding.rootRender(), {393, 852}, out);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_RenderHtml2000Baseline)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  const auto times = plannora::bench::runBenchmarks(argc, argv);
  if (!times) return 1;
  const std::string baseline = "the toolkit's 2,000-primitive render";
  plannora::bench::reportTimes(*times, "BM_MonthView300", "BM_RenderHtml2000Baseline",
                               {.name = "calendar-month",
                                .what = fmt::format("month view, 300 appointments, state change to HTML ({} primitives)",
                                                    month().primitives),
                                .goalBelow = 1000,
                                .baselineWhat = baseline});
  plannora::bench::reportTimes(*times, "BM_WeekView150", "BM_RenderHtml2000Baseline",
                               {.name = "calendar-week",
                                .what = fmt::format("week view, 150 appointments, state change to HTML ({} primitives)",
                                                    week().primitives),
                                .goalBelow = 1000,
                                .baselineWhat = baseline});
  return 0;
}
