#pragma once
// CustomStudyItemsSliverList: the see-all screen's flat list of entries, as a sliver. On a
// phone the rows stand 12 h apart; on a tablet they form a grid of two columns (12 between
// rows, 2 between columns, ratio 3). Every row is a PNRDynamicListItemWidget with the filter
// `current` that rises into place (fade in from 100 below, 800 ms, ease-out) when first built.
//
// The guided tour: the first row carries `tourTarget`, the key a tour step points at
// (seeAllTourStep() builds that step: a rectangular cut-out, no padding, no radius). On a
// tablet the first row is a target only while its entry has not ended.
//
//   GlobalKey<StateBase> firstRow;
//   CustomStudyItemsSliverList{.items = entries, .onItemTap = open, .onTaskCheck = complete,
//                              .tourTarget = firstRow}
//
// The target test reads the clock when the list is built; it is not refreshed until the next
// rebuild. Threading: UI loop only.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "lib/model/records/schedule_item.h"
#include "platform/ui/key.h"
#include "platform/ui/tour_overlay.h"
#include "platform/ui/widget.h"

namespace plannora {

struct CustomStudyItemsSliverList {
  ui::Key key;
  std::vector<ScheduleItem> items;
  std::function<void(const ScheduleItem&)> onItemTap;
  std::function<void(const ScheduleItem&)> onTaskCheck;
  std::optional<ui::GlobalKeyBase> tourTarget;
  ui::Widget build(ui::BuildContext& context) const;
};

// The tour step that cuts the list's first row out of the veil.
ui::TourStep seeAllTourStep(ui::GlobalKeyBase target, std::string title, std::string description);

}  // namespace plannora
