/*
 * Builds the widget trees of the account and settings screens from plain field values. The frame
 * stacks an app bar over a scrolling column of its children; those are typically cards, which put
 * dividers between the rows they are given, and section titles. Optional fields decide the shape
 * of a tree: what is empty or unset adds no widget, so it takes up no spacing either.
 */
#include "lib/features/account/widgets/account_screen_frame.h"

#include "lib/design/font_utils_ex.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/common/custom_ink_well.h"
#include "lib/design/widgets/other/simple_app_bar_view.h"
#include "platform/ui/container.h"
#include "platform/ui/divider.h"
#include "platform/ui/flex.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/refresh_indicator.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"
#include "platform/ui/toggles.h"
#include "lib/design/theme_constants.h"

namespace plannora {

using namespace ui;

namespace {
}

Widget AccountScreenFrame::build(BuildContext& context) const {
  const auto& colors = newDesignSystemColor(context);
  Widget content = SingleChildScrollView{
      .physics = ScrollPhysics::always,
      .padding = EdgeInsets{20, 8, 20, 40},
      .child = Column{.mainAxisSize = MainAxisSize::min,
                      .crossAxisAlignment = CrossAxisAlignment::stretch,
                      .spacing = 16,
                      .children = children}};
  // The indicator wraps the scroll view alone, so the app bar stays outside the refresh area.
  if (onRefresh) content = RefreshIndicator{.onRefresh = onRefresh, .child = content};
  return Container{.color = colors.backgroundColor,
                   .child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                                   .children = {SimpleAppBarView{.title = title, .trailing = trailing},
                                                Expanded{.child = content}}}};
}

// Children are laid out in the order they are pushed: emoji, leading widget, title, then the
// switch or "›". The title is expanded and so pushes the last one to the far edge.
Widget AccountMenuRow::build(BuildContext& context) const {
  const auto& colors = newDesignSystemColor(context);
  const ui::Color textColor = destructive ? kDangerColor : colors.textColor;
  std::vector<Widget> children;
  if (!leadingEmoji.empty()) children.push_back(Text{.data = leadingEmoji, .style = poppinsRegular16(context)});
  if (leading) children.push_back(leading);
  children.push_back(Expanded{.child = Text{.data = title, .style = poppinsMedium14(context).merge({.color = textColor})}});
  // Tests whether a value is present, not whether it is true: a switch that is off holds false and
  // still takes this branch.
  if (switchValue) {
    children.push_back(Semantics{.label = title, .child = Switch{.value = *switchValue, .onChanged = onSwitchChanged}});
  } else {
    children.push_back(Text{.data = "›", .style = poppinsMedium18(context).merge({.color = colors.secondaryTextColor})});
  }
  Widget row = Container{.padding = EdgeInsets::symmetric(16, 14), .child = Row{.spacing = 12, .children = children}};
  // A switch row is returned without the ink well, so onTap has no effect on it; changes arrive
  // through onSwitchChanged.
  if (switchValue) return row;
  return CustomInkWell{.onTap = onTap, .child = row};
}

Widget AccountMenuCard::build(BuildContext& context) const {
  const auto& colors = newDesignSystemColor(context);
  std::vector<Widget> children;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // A divider goes before each row but the first, so 3 rows give 5 children and a single row
    // gives none.
    if (i > 0) children.push_back(Divider{.height = 1, .thickness = 1, .color = colors.outlineColor.withOpacity(0.3)});
    children.push_back(rows[i]);
  }
  // The clip cuts the rows' own painting at the rounded corners.
  return Container{.decoration = BoxDecoration{.color = colors.cardColor, .borderRadius = BorderRadius::circular(16)},
                   .clipBehavior = Clip::hardEdge,
                   .child = Column{.mainAxisSize = MainAxisSize::min,
                                   .crossAxisAlignment = CrossAxisAlignment::stretch,
                                   .children = children}};
}

Widget SettingsSectionTitle::build(BuildContext& context) const {
  const auto& colors = newDesignSystemColor(context);
  std::vector<Widget> children{Text{.data = title, .style = poppinsSemiBold16(context)}};
  // An empty Text would still be a child and bring the 4 units of column spacing with it.
  if (!subtitle.empty())
    children.push_back(Text{.data = subtitle, .style = poppinsRegular12(context).merge({.color = colors.secondaryTextColor})});
  return Column{.mainAxisSize = MainAxisSize::min, .crossAxisAlignment = CrossAxisAlignment::start, .spacing = 4,
                .children = children};
}

}  // namespace plannora
