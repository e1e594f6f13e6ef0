#pragma once
// The baseline the screen benchmarks measure themselves against in the same run: the toolkit's
// render of about 2,000 primitives (200 list rows of 10 primitives each) to HTML, drawn in full.
//
//   Widget list = renderBaselineList();      // attach it, lay it out once
//   renderer.renderTo(root, {393, 852}, out);  // with a fresh HtmlRenderer per iteration
//
// Lifetime: values. Threading: the benchmark's thread.
#include <string>
#include <vector>

#include "platform/ui/box_decoration.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/icon.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/text.h"

namespace plannora::bench {

inline ui::Widget renderBaselineRow(int i) {
  using namespace ui;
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

inline ui::Widget renderBaselineList() {
  std::vector<ui::Widget> rows;
  for (int i = 0; i < 200; ++i) rows.push_back(renderBaselineRow(i));
  return ui::Column{.children = std::move(rows)};
}

}  // namespace plannora::bench
