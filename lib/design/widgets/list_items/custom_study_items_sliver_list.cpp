/*
 * Lays a flat list of entries out as a sliver and marks its first row for the guided tour when a
 * target key is given. build() first decides whether that row may be a target, then makes the rows
 * with their entrances, and last places them in a two-column grid or in a list with gaps.
 * seeAllTourStep() makes the matching tour step and must get the same key as the list.
 */
#include "lib/design/widgets/list_items/custom_study_items_sliver_list.h"

#include "lib/design/screen_units.h"
#include "lib/design/widgets/list_items/list_entrances.h"
#include "lib/design/widgets/list_items/pnr_dynamic_list_item_widget.h"
#include "lib/model/rules/study_item_method_extension.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/scroll_views.h"

namespace plannora {

using namespace ui;

Widget CustomStudyItemsSliverList::build(BuildContext& context) const {
  const ScreenUnits u = ScreenUnits::of(context);
  const bool tablet = ScreenUnits::isTablet(context);
  // The empty check must come before front(). The end time is parsed on a tablet alone, and an
  // entry that ends exactly now still counts as not ended.
  const bool firstIsTarget =
      tourTarget && !items.empty() && (!tablet || !(parsedEndTime(items.front()) < DateTime::now()));
  std::vector<Widget> rows;
  for (std::size_t i = 0; i < items.size(); ++i) {
    Widget row = PNRDynamicListItemWidget{.item = items[i],
                                          .filter = ActivitiesTimeFilterEnums::current,
                                          .onItemTap = onItemTap,
                                          .onTaskCheck = onTaskCheck};
    // The tour finds its target by the key; a box around the row carries it.
    if (i == 0 && firstIsTarget) row = SizedBox{.key = *tourTarget, .child = std::move(row)};
    // The entrance wraps the target box too, so the keyed row moves with the animation. Keys go by
    // position, so a rebuild with other entries keeps the elements of the indexes that remain.
    rows.push_back(fadeInUpEntrance(ValueKey<std::string>("row-" + std::to_string(i)), std::move(row)));
  }
  if (tablet) {
    // These gaps are plain pixels, unlike the phone's 12, which is scaled by u.h().
    return SliverGrid{.gridDelegate = SliverGridDelegate{.crossAxisCount = 2,
                                                         .mainAxisSpacing = 12,
                                                         .crossAxisSpacing = 2,
                                                         .childAspectRatio = 3},
                      .children = std::move(rows)};
  }
  std::vector<Widget> spaced;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // The gap goes before each row but the first: 3 rows make 5 children, with no space after the
    // last.
    if (i > 0) spaced.push_back(SizedBox{.height = u.h(12)});
    spaced.push_back(std::move(rows[i]));
  }
  return SliverList{.children = std::move(spaced)};
}

TourStep seeAllTourStep(GlobalKeyBase target, std::string title, std::string description) {
  return TourStep{.target = std::move(target),
                  .title = std::move(title),
                  .description = std::move(description),
                  .targetPadding = EdgeInsets::all(0),
                  .targetRadius = 0};
}

}  // namespace plannora
