#pragma once
// PlaceholderTabHost: a plain tab host for a tab shell whose real host screen is not built yet
// (the parent's TodayTabScreen): the current branch above a row of labelled tabs. Tapping a tab
// switches the branch; tapping the selected tab takes its stack back to its first page.
//
//   PlaceholderTabHost{.screen = "TodayTabScreen", .tabs = {"Today", "Schedule"}, .navigationShell = shell}
//
// Lifetime: an immutable widget rebuilt by the router. Threading: UI loop only.
#include <string>
#include <vector>

#include "platform/ui/shell.h"

namespace plannora {

struct PlaceholderTabHost {
  ui::Key key;
  std::string screen;
  std::vector<std::string> tabs;
  ui::StatefulNavigationShell navigationShell;
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
