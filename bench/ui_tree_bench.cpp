// The toolkit under a screen-sized load: a tree of about 2,000 elements (rows of icon and
// text), measuring (1) a frame after one leaf's setState — the rebuild of that leaf plus the
// layout of the whole tree — and (2) rendering the whole tree to HTML. The baseline is a frame
// with nothing dirty (layout only), measured in the same run, so the report can give ratios.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/ui/binding.h"
#include "platform/ui/flex.h"
#include "platform/ui/html_renderer.h"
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

void BM_RenderTreeToHtml(benchmark::State& state) {
  Fixture f;
  HtmlRenderer renderer;
  std::string out;
  for (auto _ : state) {
    out.clear();
    renderer.renderTo(*f.binding.rootRender(), {393, 852}, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(out.size());
}
BENCHMARK(BM_RenderTreeToHtml)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace plannora::ui

BENCHMARK_MAIN();
