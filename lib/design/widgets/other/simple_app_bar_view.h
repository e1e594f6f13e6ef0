#pragma once
// SimpleAppBarView: a screen's plain app bar: a centred title, a round back button 20 from the
// start edge and an optional trailing widget 20 from the end edge, in a box 76 tall under the
// status bar (safe area at the left, top and right).
//
// The back button runs onBack when given; otherwise it closes the keyboard and pops the
// current route when there is one to pop (on the root page it only closes the keyboard).
//
//   SimpleAppBarView{.title = "Widget Settings", .trailing = saveButton}
//
// Threading: UI loop only.
#include <functional>
#include <optional>
#include <string>

#include "platform/ui/color.h"
#include "platform/ui/geometry.h"
#include "platform/ui/widget.h"

namespace plannora {

struct SimpleAppBarView {
  static constexpr double kHeight = 76;

  ui::Key key;
  std::string title;
  std::function<void()> onBack;
  std::optional<ui::Color> backButtonColor;  // the design system's card colour when absent
  std::optional<ui::Color> backIconColor;    // the round button's default when absent
  std::optional<ui::Color> titleColor;       // the design system's text colour when absent
  bool showBack = true;
  ui::Widget trailing;

  // What a scaffold reserves for it: the full width by 76.
  static ui::Size preferredSize() { return {ui::kInfinity, kHeight}; }
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
