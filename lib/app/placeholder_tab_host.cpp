/*
 * Builds a scaffold whose body is the navigation shell and whose bottom bar has one equally wide
 * cell per tab label. The shell is the only state: its current index decides which label is
 * highlighted, and a tap goes back to it through goBranch. A label's position is its branch index,
 * so the labels must be in the order of the shell's branches.
 */
#include "lib/app/placeholder_tab_host.h"

#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/scaffold.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"
#include "platform/ui/theme.h"

namespace plannora {

using namespace ui;

Widget PlaceholderTabHost::build(BuildContext& context) const {
  const ThemeData& theme = Theme::of(context);
  std::vector<Widget> items;
  for (int i = 0; i < static_cast<int>(tabs.size()); ++i) {
    const bool selected = i == navigationShell.currentIndex();
    // The tap handler captures the shell, index and selected flag by value, since it runs after
    // this build has returned. Passing selected on is what makes a second tap on the current tab
    // reset its stack.
    items.push_back(Expanded{
        .child = Semantics{
            .label = tabs[i],
            .selected = selected,
            .child = GestureDetector{
                .behavior = HitTestBehavior::opaque,
                .onTap = [shell = navigationShell, i, selected] { shell.goBranch(i, selected); },
                .child = Padding{.padding = EdgeInsets::symmetric(0, 14),
                                 .child = Text{.data = tabs[i],
                                               .style = {.fontSize = 12,
                                                         .fontWeight = selected ? kFontBold : kFontNormal,
                                                         .color = selected ? theme.primaryColor
                                                                           : theme.textColor.withOpacity(0.6)},
                                               .textAlign = TextAlign::center}}}}});
  }
  return Scaffold{
      .body = navigationShell,
      .bottomNavigationBar = Container{
          .color = theme.scaffoldBackgroundColor,
          .child = SafeArea{.top = false, .child = Row{.children = std::move(items)}}}};
}

}  // namespace plannora
