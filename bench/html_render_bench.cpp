// Rendering a tree of about 2,000 primitives (200 list rows: decorated boxes, rows, icons,
// styled texts with characters to escape) to HTML in full, as the host does for a new screen.
// Baseline, measured in the same run: asking every primitive for its description without
// writing any HTML. Goal: under 1 ms. (Rebuilding a dirty leaf is ui_tree_bench.)
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <boost/asio/io_context.hpp>
#include <fmt/format.h>

#include "bench/figures.h"
#include "platform/core/clock.h"
#include "platform/ui/binding.h"
#include "platform/ui/box_decoration.h"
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

// One list row: 10 primitives (decorated box, row, icon box, icon, flexible, column, two texts,
// padding, text).
Widget row(int i) {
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

// A screen with 200 rows: about 2,000 primitives.
struct Screen {
  boost::asio::io_context io;
  std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(io, 1'741'600'800'000'000);
  WidgetsBinding binding{{}, clock.get()};
  int primitives = 0;

  Screen() {
    std::vector<Widget> rows;
    for (int i = 0; i < 200; ++i) rows.push_back(row(i));
    binding.setSurface(MediaQueryData{.size = {393, 852}});
    binding.attachRootWidget(Column{.children = std::move(rows)});
    binding.drawFrame();
    countPrimitives(*binding.rootRender());
  }
  void countPrimitives(const RenderElement& e) {
    ++primitives;
    for (RenderElement* c : e.renderChildren()) countPrimitives(*c);
  }
};

Screen& screen() {
  static Screen s;
  return s;
}

// What the renderer asks of each primitive, with its scratch description reused the same way.
void describeAll(const RenderElement& e, NodeDescription& d) {
  d.tag = "div";
  d.style.clear();
  d.attributes.clear();
  d.text.clear();
  e.describe(d);
  benchmark::DoNotOptimize(d);
  e.visitChildren([&](Element& c) {
    if (RenderElement* r = c.renderElement()) describeAll(*r, d);
  });
}

void BM_DescribeOnlyBaseline(benchmark::State& state) {
  Screen& s = screen();
  NodeDescription d;
  d.wantsProperties = false;
  for (auto _ : state) describeAll(*s.binding.rootRender(), d);
  state.counters["primitives"] = s.primitives;
}
BENCHMARK(BM_DescribeOnlyBaseline)->Unit(benchmark::kMicrosecond);

// Everything drawn, as for the first frame of a screen: a renderer of its own each time (a
// renderer that drew the tree before copies what did not change since; the frame benchmarks
// measure that).
void BM_RenderHtml2000(benchmark::State& state) {
  Screen& s = screen();
  std::string out;
  for (auto _ : state) {
    HtmlRenderer renderer;
    out.clear();
    renderer.renderTo(*s.binding.rootRender(), {393, 852}, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["primitives"] = s.primitives;
  state.counters["bytes"] = static_cast<double>(out.size());
}
BENCHMARK(BM_RenderHtml2000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  const auto times = plannora::bench::runBenchmarks(argc, argv);
  if (!times) return 1;
  plannora::bench::reportTimes(*times, "BM_RenderHtml2000", "BM_DescribeOnlyBaseline",
                               {.name = "html",
                                .what = fmt::format("rendering {} primitives to HTML", screen().primitives),
                                .goalBelow = 1000,
                                .baselineWhat = "the describe-only baseline"});
  return 0;
}
