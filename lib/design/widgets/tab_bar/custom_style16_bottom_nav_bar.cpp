/*
 * Builds the bar as a tree of widgets: the items become equal columns in a Row, inside a SafeArea
 * and a painted Container. The bar keeps no selection of its own. A tap reports the item's index
 * through onItemSelected, and the highlight moves once the owner builds the bar again with a new
 * selectedIndex. An item's count text is formed once and used for both the drawn badge and the
 * spoken label, so the two agree.
 */
#include "lib/design/widgets/tab_bar/custom_style16_bottom_nav_bar.h"

#include "lib/design/parent_portal_colors.h"
#include "platform/ui/box_decoration.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/icon.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/semantics.h"
#include "platform/ui/stack.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

std::string navBarBadgeLabel(int count) {
  // The empty text doubles as the "no badge" signal that build tests for, so a negative count
  // hides the badge just as 0 does.
  if (count <= 0) return {};
  return count > 99 ? "99+" : std::to_string(count);
}

namespace {

// The radius of 9 is half the minimum side of 18, so a single digit sits in a circle, while "99+"
// can widen it into a pill. The border has the bar's surface colour, which sets the badge apart
// from the icon beneath.
Widget badge(const std::string& label, const ParentPortalColors& colors) {
  return Container{.padding = EdgeInsets::symmetric(5, 1),
                   .decoration = BoxDecoration{.color = colors.badge,
                                               .border = Border::all(colors.surface, 1.5),
                                               .borderRadius = BorderRadius::circular(9)},
                   .constraints = BoxConstraints{.minWidth = 18, .minHeight = 18},
                   .child = Center{.widthFactor = 1,
                                   .heightFactor = 1,
                                   .child = Text{.data = label,
                                                 .style = {.fontSize = 10,
                                                           .fontWeight = kFontBold,
                                                           .color = colors.badgeText},
                                                 .maxLines = 1}}};
}

}  // namespace

Widget CustomStyle16BottomNavBar::build(BuildContext& context) const {
  const ParentPortalColors& colors = parentPortalColors(context);
  std::vector<Widget> row;
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    const CustomNavBarModel& item = items[i];
    // A selectedIndex outside the list matches no item, and the whole bar is then drawn inactive.
    const bool selected = i == selectedIndex;
    const Color tint = selected ? colors.tabActive : colors.tabInactive;
    std::vector<Widget> icon{SizedBox{.width = 24,
                                      .height = 24,
                                      .child = Image{.source = ImageSource::asset(selected ? item.activeIcon : item.inactiveIcon),
                                                     .width = 24,
                                                     .height = 24,
                                                     .color = tint}}};
    const std::string count = navBarBadgeLabel(item.badgeCount);
    // Pushed after the icon so that it is painted over it. At left 14 and at least 18 wide, the
    // badge reaches x = 32, past the 24 wide icon box, and it starts 6 above it; the Stack's
    // Clip::none keeps those parts visible.
    if (!count.empty()) icon.push_back(Positioned{.left = 14, .top = -6, .child = badge(count, colors)});
    std::string label = item.title;
    // A title "Tasks" with 120 waiting is announced as "Tasks, 99+".
    if (!count.empty()) label += ", " + count;
    row.push_back(Expanded{
        .child = Semantics{
            .label = label,
            .selected = selected,
            .child = GestureDetector{
                .behavior = HitTestBehavior::opaque,
                .onTap = [cb = onItemSelected, i] {
                  // Calling an empty std::function throws, so a bar without a callback ignores
                  // taps. A tap on the selected item is reported too.
                  if (cb) cb(i);
                },
                .child = Padding{
                    .padding = EdgeInsets{.top = 10, .bottom = 8},
                    .child = Column{
                        .mainAxisSize = MainAxisSize::min,
                        .spacing = 4,
                        .children = {Stack{.clipBehavior = Clip::none, .children = std::move(icon)},
                                     Text{.data = item.title,
                                          .style = {.fontSize = 11,
                                                    .fontWeight = selected ? kFontBold : kFontNormal,
                                                    .color = tint},
                                          .textAlign = TextAlign::center,
                                          .maxLines = 1}}}}}}});
  }
  // The Container is outside the SafeArea, so the surface colour also fills the inset below the
  // items.
  return Container{.decoration = BoxDecoration{.color = colors.surface,
                                               .border = Border{.top = BorderSide{.color = colors.divider, .width = 1}}},
                   .child = SafeArea{.top = false, .child = Row{.children = std::move(row)}}};
}

}  // namespace plannora
