// Rebuilding one dirty leaf in a tree of about 2,000 elements (rows of icon and text): a frame
// after the leaf's setState, which rebuilds that leaf and lays the whole tree out again.
// Baseline, measured in the same run: a frame with nothing dirty (layout only). Goal: under
// 1 ms. (Rendering a tree of this size to HTML is html_render_bench.)
#include <benchmark/benchmark.h>

#include <string>

#include "bench/figures.h"
#include "platform/ui/binding.h"
#include "platform/ui/flex.h"
#include "platform/ui/icon.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/render_element.h"
#include "platform/ui/state.h"
#include "platform/ui/text.h"

namespace plannora::ui {
namespace {

class TickerLeafState;
struct TickerLeaf {
  Key key;
  using State = TickerLeafState;
};
class TickerLeafState : public State<TickerLeaf> {
 public:
  int n = 0;
  Widget build(BuildContext&) override { return Text{.data = "tick " + std::to_string(n)}; }
};

struct ItemRow {
  Key key;
  int index = 0;
  Widget build(BuildContext&) const {
    return Padding{.padding = EdgeInsets::symmetric(16, 4),
                   .child = Row{.spacing = 8,
                                .children = {Icon{.icon = {0xe5cc}, .size = 16},
                                             Expanded{.child = Text{.data = "Entry number " + std::to_string(index)}}}}};
  }
};

// 222 rows x 9 elements + the leaf and the frame: about 2,000 elements.
Widget screen(const GlobalKey<TickerLeafState>& leaf) {
  std::vector<Widget> rows;
  rows.push_back(TickerLeaf{.key = leaf});
  for (int i = 0; i < 222; ++i) rows.push_back(ItemRow{.key = ValueKey(i), .index = i});
  return Column{.children = std::move(rows)};
}

int countElements(Element& e) {
  int n = 1;
  e.visitChildren([&](Element& c) { n += countElements(c); });
  return n;
}

struct Fixture {
  WidgetsBinding binding;
  GlobalKey<TickerLeafState> leaf;
  Fixture() {
    binding.setSurface({.size = {393, 852}});
    binding.attachRootWidget(screen(leaf));
    binding.drawFrame();
  }
};

void BM_FrameWithNothingDirty(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) f.binding.drawFrame();
  state.counters["elements"] = countElements(*f.binding.rootElement());
}
BENCHMARK(BM_FrameWithNothingDirty)->Unit(benchmark::kMicrosecond);

void BM_FrameAfterOneLeafSetState(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) {
    TickerLeafState* s = f.leaf.currentState();
    s->setState([&] { ++s->n; });
    f.binding.drawFrame();
  }
  state.counters["elements"] = countElements(*f.binding.rootElement());
}
BENCHMARK(BM_FrameAfterOneLeafSetState)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace plannora::ui

int main(int argc, char** argv) {
  const auto times = plannora::bench::runBenchmarks(argc, argv);
  if (!times) return 1;
  plannora::bench::reportTimes(*times, "BM_FrameAfterOneLeafSetState", "BM_FrameWithNothingDirty",
                               {.name = "rebuild",
                                .what = "a frame after one dirty leaf",
                                .goalBelow = 1000,
                                .baselineWhat = "a frame with nothing dirty"});
  return 0;
}
