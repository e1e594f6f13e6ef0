// One frame of the Today dashboard with 200 entries on today's timeline: a state change of the
// dashboard's state holder, the rebuild and layout of the screen, and the HTML the host sends.
// Baseline, measured in the same run: the toolkit's full render of about 2,000 primitives to HTML
// (as html_render_bench). Goal: under 1 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <boost/asio/io_context.hpp>
#include <fmt/format.h>

#include "bench/figures.h"
#include "bench/render_baseline.h"
#include "lib/design/plannora_theme_style.h"
#include "lib/features/home/home_page_cubit.h"
#include "lib/features/home/screens/home_page.h"
#include "platform/core/clock.h"
#include "platform/core/service_locator.h"
#include "platform/core/time_zone.h"
#include "platform/ui/binding.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/html_renderer.h"
#include "platform/ui/icon.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/navigator.h"
#include "platform/ui/render_element.h"
#include "platform/ui/text.h"
#include "platform/ui/theme.h"

namespace {

using namespace plannora;
using namespace plannora::ui;

int countPrimitives(const RenderElement& e) {
  int n = 1;
  for (RenderElement* c : e.renderChildren()) n += countPrimitives(*c);
  return n;
}

// 2026-03-10 09:00 UTC.
constexpr std::int64_t kNow = 1'773'133'200'000'000;

struct Surface {
  boost::asio::io_context io;
  std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(io, kNow);
  WidgetsBinding binding{{}, clock.get()};
  explicit Surface(Widget root) {
    // The dashboard's state holder runs its loads on the process clock's loop.
    setClock(clock);
    binding.setSurface(MediaQueryData{.size = {393, 852}});
    binding.attachRootWidget(std::move(root));
    binding.drawFrame();
  }
  void settle() {
    clock->runUntilIdle();
    binding.drawFrame();
  }
  // The screen's HTML as the host sends it, into `out`.
  void render(HtmlRenderer& renderer, std::string& out) {
    out.clear();
    renderer.renderTo(*binding.rootRender(), {393, 852}, out);
    benchmark::DoNotOptimize(out.data());
  }
  // The frame a state change asked for, and its HTML.
  void drawAndRender(HtmlRenderer& renderer, std::string& out) {
    binding.drawFrame();
    render(renderer, out);
  }
};

template <class R, class P>
class Answering final : public IUseCase<R, P> {
 public:
  explicit Answering(R value) : value_(std::move(value)) {}
  Task<Result<R>> call(P) override { co_return value_; }

 private:
  R value_;
};

std::string at(int minuteOfDay) {
  return fmt::format("2026-03-10T{:02}:{:02}:00.000", minuteOfDay / 60 % 24, minuteOfDay % 60);
}

// 200 entries from 06:00 on: classes, tasks and exams, a few minutes apart.
HomeScreenResponseModel busyDay() {
  HomeScreenResponseModel response;
  response.success = true;
  for (int i = 0; i < 200; ++i) {
    ScheduleItem item;
    item.id = "e" + std::to_string(i);
    const int start = 6 * 60 + i * 4;
    item.startTime = at(start);
    item.endTime = at(start + 45);
    item.subject.name = "Subject " + std::to_string(i % 12);
    item.subject.color = "#1E88E5";
    item.metaData.room = "Room " + std::to_string(100 + i);
    switch (i % 5) {
      case 0:
      case 1:
      case 2: item.entityType = ScheduleItemType::subject; break;
      case 3:
        item.entityType = ScheduleItemType::task;
        item.metaData.title = "Worksheet " + std::to_string(i);
        item.dueDate = item.startTime;
        item.taskHasTime = true;
        break;
      default: item.entityType = ScheduleItemType::exam; break;
    }
    response.data.schedule.push_back(std::move(item));
  }
  response.data.classCount = 120;
  response.data.taskCount = 40;
  response.data.examCount = 40;
  return response;
}

std::shared_ptr<HomePageCubit>& cubit() {
  static std::shared_ptr<HomePageCubit> c;
  return c;
}

Surface& dashboard() {
  static Surface* s = [] {
    setLocalTimeZone("UTC");
    CalendarEventsDataModel week;
    week.success = true;
    cubit() = HomePageCubit::create(
        {.getHomePageData = std::make_shared<Answering<HomeScreenResponseModel, HomePageApiParams>>(busyDay()),
         .getCalendarData = std::make_shared<Answering<CalendarEventsDataModel, CalendarPageParam>>(week),
         .completeTask = std::make_shared<Answering<bool, std::string>>(true),
         .inCompleteTask = std::make_shared<Answering<bool, std::string>>(true),
         .getAccessToken = std::make_shared<Answering<std::string, NoParams>>(std::string())});
    sl().registerSingleton<HomePageCubit>(cubit());
    auto* surface = new Surface(Theme{.data = PlannoraThemeStyle::lightTheme(),
                                      .child = Navigator{.pages = {Page{.key = "home", .child = HomePage{}}}}});
    // The first load and the fade-in.
    for (int i = 0; i < 10; ++i) {
      surface->clock->advance(std::chrono::milliseconds(100));
      surface->settle();
    }
    return surface;
  }();
  return *s;
}

Surface& baseline() {
  static Surface s(bench::renderBaselineList());
  return s;
}

void BM_RenderHtml2000(benchmark::State& state) {
  Surface& s = baseline();
  std::string out;
  for (auto _ : state) {
    HtmlRenderer renderer;  // everything drawn (a renderer keeps what did not change since its last frame)
    s.render(renderer, out);
  }
  state.counters["primitives"] = countPrimitives(*s.binding.rootRender());
}
BENCHMARK(BM_RenderHtml2000)->Unit(benchmark::kMicrosecond);

void BM_DashboardFrame200(benchmark::State& state) {
  Surface& s = dashboard();
  HtmlRenderer renderer;
  std::string out;
  bool flip = false;
  for (auto _ : state) {
    // A state change the body rebuilds for (the tutorial moving on), then the frame and its HTML.
    flip = !flip;
    cubit()->onTutorialSectionChange(flip ? AppTutorialSectionEnum::none : AppTutorialSectionEnum::classOccurs);
    s.drawAndRender(renderer, out);
  }
  state.counters["primitives"] = countPrimitives(*s.binding.rootRender());
  state.counters["bytes"] = static_cast<double>(out.size());
  state.counters["timeline"] = static_cast<double>(cubit()->state().timelineEntries.size());
}
BENCHMARK(BM_DashboardFrame200)->Unit(benchmark::kMicrosecond);

// The frame a chip tap draws at once: the day's list gives way to the loading placeholder. The
// frame with the filtered day that follows, once the answer is in, is not timed.
void BM_DashboardChipTap200(benchmark::State& state) {
  Surface& s = dashboard();
  HtmlRenderer renderer;
  std::string out;
  bool exams = false;
  for (auto _ : state) {
    exams = !exams;
    cubit()->onStudyItemTypeSelected(exams ? DashboardScreenFiltersEnum::exams : DashboardScreenFiltersEnum::taskDue);
    s.drawAndRender(renderer, out);
    state.PauseTiming();
    s.settle();
    s.render(renderer, out);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_DashboardChipTap200)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  const auto times = plannora::bench::runBenchmarks(argc, argv);
  if (!times) return 1;
  plannora::bench::reportTimes(
      *times, "BM_DashboardFrame200", "BM_RenderHtml2000",
      {.name = "dashboard frame",
       .what = fmt::format("one frame of the Today dashboard with 200 entries ({} primitives), state change to HTML",
                           countPrimitives(*dashboard().binding.rootRender())),
       .goalBelow = 1000,
       .baselineWhat = "the toolkit's 2,000-primitive render"});
  plannora::bench::reportTimes(
      *times, "BM_DashboardChipTap200", "BM_RenderHtml2000",
      {.name = "dashboard chip tap",
       .what = "the loading frame a chip tap draws on the 200-entry dashboard, state change to HTML",
       .baselineWhat = "the toolkit's 2,000-primitive render"});
  return 0;
}
