/*
 * Turns labelled groups of schedule entries into a SliverList, in one of two layouts chosen by the
 * filter. CustomGroupedSliverList::build hands its params to the current or the past list, and
 * both make their rows through row() and lay them in a column on a phone or in tabletGrid() on a
 * tablet. Each group then gets its header and a fade-in around the whole. The builds keep no state
 * of their own: everything comes from params and from the context's screen and look.
 */
#include "lib/design/widgets/list_items/custom_grouped_sliver_list.h"

#include "lib/design/font_utils_ex.h"
#include "lib/design/screen_units.h"
#include "lib/design/widgets/list_items/list_entrances.h"
#include "lib/design/widgets/list_items/pnr_dynamic_list_item_widget.h"
#include "lib/design/widgets/other/custom_dividers.h"
#include "lib/design/widgets/widget_look.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

namespace {

// Both callbacks are passed on as they are, so an empty one stays empty and the row widget works
// without it.
Widget row(const std::function<void(const ScheduleItem&)>& onItemTap,
           const std::function<void(const ScheduleItem&)>& onTaskCheck, const ScheduleItem& item,
           ActivitiesTimeFilterEnums filter) {
  return PNRDynamicListItemWidget{.item = item, .filter = filter, .onItemTap = onItemTap, .onTaskCheck = onTaskCheck};
}

// The grid sits inside a list that already scrolls, so it takes the height of its rows and leaves
// dragging to the outer view. Cell height follows from the width: with a 10 column gap, a grid
// 1010 wide gets cells 500 wide and 500 / 2.5 = 200 high.
Widget tabletGrid(std::vector<Widget> rows, double rowGap, double columnGap) {
  return GridView{.gridDelegate = SliverGridDelegate{.crossAxisCount = 2,
                                                     .mainAxisSpacing = rowGap,
                                                     .crossAxisSpacing = columnGap,
                                                     .childAspectRatio = 2.5},
                  .physics = ScrollPhysics::never,
                  .shrinkWrap = true,
                  .children = std::move(rows)};
}

}  // namespace

// Label and count are spans of one RichText, so they read as a single text such as "Today · 2".
// There is no vertical padding here; the callers put a SizedBox below the header.
Widget groupHeader(BuildContext& context, const std::string& label, std::size_t count) {
  const WidgetLook look = WidgetLook::of(context);
  const ScreenUnits u = ScreenUnits::of(context);
  return Padding{.padding = EdgeInsets::symmetric(u.w(22), 0),
                 .child = RichText{.text = TextSpan{.children = {
                                                        TextSpan{.text = label,
                                                                 .style = poppinsSemiBold13(context).merge({.color = look.textColor})},
                                                        TextSpan{.text = " \u00b7 " + std::to_string(count),
                                                                 .style = poppinsRegular11(context).merge({.color = kMutedText})}}}}};
}

Widget GroupedSliverCurrentList::build(BuildContext& context) const {
  const ScreenUnits u = ScreenUnits::of(context);
  const bool tablet = ScreenUnits::isTablet(context);
  std::vector<Widget> groups;
  for (std::size_t i = 0; i < params.groups.size(); ++i) {
    // A reference into params, so the group's entries are not copied before the rows are made.
    const auto& [label, items] = params.groups[i];
    std::vector<Widget> rows;
    for (const ScheduleItem& item : items) rows.push_back(row(params.onItemTap, params.onTaskCheck, item, params.filter));
    // Just one branch runs, so rows is moved once. The phone's 18 and 8 are plain pixels, while
    // the tablet gaps go through the screen units.
    Widget body = tablet ? tabletGrid(std::move(rows), u.h(10), u.w(10))
                         : Widget{Padding{.padding = EdgeInsets::symmetric(18, 0),
                                          .child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                                                          .spacing = 8,
                                                          .children = std::move(rows)}}};
    // The key is the group's position, not its label. If a group is inserted before two others,
    // the keys become "__0__", "__1__" and "__2__"; the last is the new one, so the fade plays on
    // the last group. The count comes from items because rows has been moved away by now.
    groups.push_back(fadeInEntrance(
        ValueKey<std::string>("__" + std::to_string(i) + "__"),
        Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
               .children = {groupHeader(context, label, items.size()), SizedBox{.height = u.h(5)}, std::move(body),
                            SizedBox{.height = u.h(10)}}}));
  }
  return SliverList{.children = std::move(groups)};
}

Widget PastCroupedListItem::build(BuildContext& context) const {
  const ScreenUnits u = ScreenUnits::of(context);
  const bool tablet = ScreenUnits::isTablet(context);
  std::vector<Widget> rows;
  for (std::size_t j = 0; j < items.size(); ++j) {
    // A divider goes before each row but the first, so 3 entries give 2 dividers. The tablet must
    // skip them, as a divider among the grid's children would take up a cell.
    if (j > 0 && !tablet) rows.push_back(CustomDivider2{});
    rows.push_back(row(onItemTap, onTaskCheck, items[j], ActivitiesTimeFilterEnums::past));
  }
  Widget body = tablet ? tabletGrid(std::move(rows), 0, 0)
                       : Widget{Column{.crossAxisAlignment = CrossAxisAlignment::stretch, .children = std::move(rows)}};
  // One fade per PastCroupedListItem, so it needs no key to tell it from a sibling.
  return fadeInEntrance(Key{}, Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                                      .children = {groupHeader(context, label, items.size()), SizedBox{.height = u.h(5)},
                                                   std::move(body), SizedBox{.height = u.h(20)}}});
}

Widget GroupedSliverPastList::build(BuildContext&) const {
  std::vector<Widget> groups;
  // The filter is not handed on: the group item gives its rows `past` by itself.
  for (const auto& [label, items] : params.groups)
    groups.push_back(PastCroupedListItem{
        .label = label, .items = items, .onItemTap = params.onItemTap, .onTaskCheck = params.onTaskCheck});
  return SliverList{.children = std::move(groups)};
}

Widget CustomGroupedSliverList::build(BuildContext&) const {
  using F = ActivitiesTimeFilterEnums;
  switch (params.filter) {
    case F::past: return GroupedSliverPastList{.params = params};
    case F::academic:
    case F::nonAcademic: {
      // build is const, so the filter is changed on a copy. The rows of an academic list therefore
      // see `current`, not `academic`.
      GroupedListParams current = params;
      current.filter = F::current;
      return GroupedSliverCurrentList{.params = std::move(current)};
    }
    // The remaining filters reach the rows unchanged, so an upcoming list has rows with
    // `upcoming`.
    default: return GroupedSliverCurrentList{.params = params};
  }
}

}  // namespace plannora
