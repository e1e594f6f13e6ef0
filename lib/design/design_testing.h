#pragma once
// Test helpers for the design system: mount a widget inside one of the app's themes, read
// values off a build context, and take the page a browser would be sent.
//
//   WidgetTester tester;
//   tester.pumpWidget(themed(PlannoraThemeEnum::dark, ContextProbe{.onBuild = [&](auto& c) { ... }}));
//   EXPECT_EQ(drawnPage(dark), drawnPage(light));
#include <functional>
#include <regex>
#include <string>

#include "lib/design/plannora_theme_style.h"
#include "platform/ui/html_renderer.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/render_element.h"
#include "platform/ui/testing/widget_tester.h"
#include "platform/ui/theme.h"

namespace plannora::testing {

// Calls onBuild with its context on every build; draws nothing.
struct ContextProbe {
  ui::Key key;
  std::function<void(ui::BuildContext&)> onBuild;
  ui::Widget build(ui::BuildContext& context) const {
    if (onBuild) onBuild(context);
    return ui::SizedBox{};
  }
};

// The screen as HTML (every colour, size and text drawn), without the element ids, which
// differ from one tester to the next.
inline std::string drawnPage(ui::WidgetTester& tester) {
  ui::HtmlRenderer renderer;
  const ui::RenderElement& root = *tester.binding().rootRender();
  const std::string html = renderer.render(root, root.rect().size());
  return std::regex_replace(html, std::regex(R"(\bn[0-9]+\b)"), "n");
}

inline ui::Widget themed(PlannoraThemeEnum theme, ui::Widget child) {
  return ui::Theme{.data = PlannoraThemeStyle::getTheme(theme), .child = std::move(child)};
}

}  // namespace plannora::testing
