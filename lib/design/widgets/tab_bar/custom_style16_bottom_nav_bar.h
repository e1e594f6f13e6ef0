#pragma once
// CustomStyle16BottomNavBar: the parent portal's bottom bar: a row of equal items, each an icon
// over its title. The selected item shows its active icon and a bold (700) title, the others
// their inactive icon and a regular (400) title. An item whose badge count is above 0 carries a
// round badge over its icon with the count, "99+" above 99.
//
//   CustomStyle16BottomNavBar{.items = cubit->navbarItems(), .selectedIndex = shell.currentIndex(),
//                             .onItemSelected = [](int i) { ... }}
//
// Colours come from the parent portal's colour set (tabActive, tabInactive, badge, badgeText).
// Lifetime: an immutable widget. Threading: UI loop only.
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/widget.h"

namespace plannora {

// One item of the bar.
struct CustomNavBarModel {
  std::string title;
  std::string activeIcon;
  std::string inactiveIcon;
  int badgeCount = 0;
  bool operator==(const CustomNavBarModel&) const = default;
};

// The badge's text: "" for 0 or less (no badge), the count up to 99, else "99+".
std::string navBarBadgeLabel(int count);

struct CustomStyle16BottomNavBar {
  ui::Key key;
  std::vector<CustomNavBarModel> items;
  int selectedIndex = 0;
  std::function<void(int)> onItemSelected;
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
