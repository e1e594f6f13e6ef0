#pragma once
// CustomStyle15BottomBar: the student tab host's bottom bar: a floating, rounded, frosted bar
// with one slot per tab, a highlight that slides under the selected tab, a raised round button
// in the middle and an extra icon slot at the end (the assistant).
//
// With n items there are n + 1 equal slots: the middle one (n / 2) is left empty under the
// raised button, the last holds the extra icon, the others show item i. Four items give slots
// 0, 1, 3 for tabs 0, 1, 3; tab 2 is reached through the middle button only.
//
//   CustomStyle15BottomBar{.items = items, .selectedIndex = 0, .onItemSelected = select,
//                          .navBarHeight = units.h(70), .itemHeight = units.h(58),
//                          .extraIcon = "assets/bottom_tab_icons/ai_inactive.svg",
//                          .onExtraTap = openChat, .onMiddleTap = openNewEntry}
//
// The bar takes the width it is given less 20 at each side, and its height plus 15 above and
// below. Dark colours are used when the theme's brightness is dark.
// Lifetime: an immutable widget; the highlight's slide belongs to the bar's place in the tree.
// Threading: UI loop only.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/duration.h"
#include "platform/ui/color.h"
#include "platform/ui/curves.h"
#include "platform/ui/text_style.h"
#include "platform/ui/widget.h"

namespace plannora {

struct CustomNavBarItem {
  std::string activeIcon;
  std::string inactiveIcon;  // the active icon is used when empty
  std::string title;         // no label when empty
  ui::Color activeForegroundColor;
  ui::Color inactiveForegroundColor;
  ui::TextStyle textStyle;
  std::string semanticsLabel;
};

struct CustomStyle15BottomBar {
  // The highlight's slide from one slot to another.
  static constexpr Duration kSlideDuration = std::chrono::milliseconds(300);
  static constexpr double kHighlightInset = 6;
  static constexpr double kVerticalPadding = 15;  // outside the bar, above and below

  ui::Key key;
  std::vector<CustomNavBarItem> items;
  int selectedIndex = 0;
  std::function<void(int)> onItemSelected;
  double navBarHeight = 70;
  double itemHeight = 58;
  std::string extraIcon;
  double extraIconSize = 24;
  std::function<void()> onExtraTap;
  std::function<void()> onMiddleTap;
  ui::Widget build(ui::BuildContext& context) const;
  // The height the bar covers at the bottom of the page (its padding included).
  double coveredHeight() const { return navBarHeight + 2 * kVerticalPadding; }
};

// The snappy spring the highlight slides with (no overshoot).
const ui::Curve& snappySpring();
// The highlight's horizontal alignment: selected × 2 ÷ (slots − 1) − 1; 0 with a single slot.
double highlightAlignment(int selected, int slots);
// The highlight's size: the bar's inner height (its height less the inset above and below)
// minus 12, clamped to 32 … 60.
double highlightSize(double innerHeight);

}  // namespace plannora
