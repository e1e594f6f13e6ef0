// One frame of the widget gallery's longest page (the schedule-entry lists: every row kind,
// grouped current and past lists): a state change, the rebuild and layout, and the HTML the
// host sends. Baseline, measured in the same run: the toolkit's full render of about 2,000
// primitives to HTML (as html_render_bench). Goal: under 1 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <boost/asio/io_context.hpp>
#include <fmt/format.h>

#include "bench/figures.h"
#include "lib/design/gallery/widget_gallery.h"
#include "lib/design/plannora_theme_style.h"
#include "platform/core/clock.h"
#include "platform/ui/binding.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/html_renderer.h"
#include "platform/ui/icon.h"
#include "platform/ui/layout_boxes.h"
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

struct Surface {
  boost::asio::io_context io;
  std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(io, 1'741'600'800'000'000);
  WidgetsBinding binding{{}, clock.get()};
  explicit Surface(Widget root) {
    binding.setSurface(MediaQueryData{.size = {393, 852}});
    binding.attachRootWidget(std::move(root));
    binding.drawFrame();
  }
};

// The baseline screen: 200 list rows of 10 primitives each.
Widget baselineRow(int i) {
  return Container{
      .padding = EdgeInsets::symmetric(12, 8),
      .decoration = BoxDecoration{.color = Colors::white, .border = Border::all(Color{0x1F000000}),
                                  .borderRadius = BorderRadius::circular(10)},
      .child = Row{.children = {
                       Container{.color = Color{0x220093F4}, .width = 32, .height = 32,
                                 .child = Icon{.icon = IconData{0xe80c}, .size = 18, .color = Color{0xFF0093F4}}},
                       Expanded{.child = Column{.crossAxisAlignment = CrossAxisAlignment::start,
                                                .children = {Text{.data = "Lesson " + std::to_string(i),
                                                                  .style = {.fontSize = 14, .fontWeight = kFontBold}},
                                                             Text{.data = "Room " + std::to_string(100 + i) + " & lab",
                                                                  .style = {.fontSize = 12, .color = Colors::grey}}}}},
                       Padding{.padding = EdgeInsets::all(4), .child = Text{.data = "<now>"}}}}};
}

Surface& baseline() {
  static Surface s([] {
    std::vector<Widget> rows;
    for (int i = 0; i < 200; ++i) rows.push_back(baselineRow(i));
    return Widget(Column{.children = std::move(rows)});
  }());
  return s;
}

GlobalKey<WidgetGalleryState>& galleryKey() {
  static GlobalKey<WidgetGalleryState> key;
  return key;
}

Surface& gallery() {
  static Surface s(Theme{.data = PlannoraThemeStyle::lightTheme(),
                         .child = WidgetGallery{.key = galleryKey(), .page = GalleryPage::lists}});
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
  state.counters["primitives"] = countPrimitives(*s.binding.rootRender());
}
BENCHMARK(BM_RenderHtml2000)->Unit(benchmark::kMicrosecond);

void BM_GalleryListsFrame(benchmark::State& state) {
  Surface& s = gallery();
  HtmlRenderer renderer;
  std::string out;
  for (auto _ : state) {
    // The page's state changes (as a tap on its chip does): the whole page rebuilds.
    galleryKey().currentState()->showPage(GalleryPage::lists);
    s.binding.drawFrame();
    out.clear();
    renderer.renderTo(*s.binding.rootRender(), {393, 852}, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["primitives"] = countPrimitives(*s.binding.rootRender());
  state.counters["bytes"] = static_cast<double>(out.size());
}
BENCHMARK(BM_GalleryListsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  const auto times = plannora::bench::runBenchmarks(argc, argv);
  if (!times) return 1;
  plannora::bench::reportTimes(
      *times, "BM_GalleryListsFrame", "BM_RenderHtml2000",
      {.name = "gallery",
       .what = fmt::format("one frame of the widget gallery's lists page ({} primitives), state change to HTML",
                           countPrimitives(*gallery().binding.rootRender())),
       .goalBelow = 1000,
       .baselineWhat = "the toolkit's 2,000-primitive render"});
  return 0;
}
