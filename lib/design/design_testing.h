#pragma once
// Test helpers for the design system: mount a widget inside one of the app's themes, and read
// values off a build context.
//
//   WidgetTester tester;
//   tester.pumpWidget(themed(PlannoraThemeEnum::dark, ContextProbe{.onBuild = [&](auto& c) { ... }}));
#include <functional>

#include "lib/design/plannora_theme_style.h"
#include "platform/ui/layout_boxes.h"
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

inline ui::Widget themed(PlannoraThemeEnum theme, ui::Widget child) {
  return ui::Theme{.data = PlannoraThemeStyle::getTheme(theme), .child = std::move(child)};
}

}  // namespace plannora::testing
