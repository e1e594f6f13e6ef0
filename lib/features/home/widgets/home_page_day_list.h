#pragma once
// The dashboard's day list: the "Needs attention" label with a card for each overdue entry,
// then the "Today" label with today's timeline, as one lazily built sliver of the dashboard's
// scroll view. A full planner's day is hundreds of rows; only those in view and a margin are
// built, and the page scrolls over the others as empty room of their size.
//
// Threading: UI loop only.
//
//   HomePageDayList{.overdueItems = state.overdueItems, .timelineEntries = state.timelineEntries,
//                   .onTap = open, .onToggle = toggle}
#include <vector>

#include "lib/features/home/home_timeline_entry.h"
#include "lib/features/home/widgets/home_page_timeline_row.h"
#include "platform/core/shared_value.h"

namespace plannora {

struct HomePageDayList {
  ui::Key key;
  Shared<std::vector<ScheduleItem>> overdueItems;
  Shared<std::vector<HomeTimelineEntry>> timelineEntries;
  ItemCallback onTap;
  ItemCallback onToggle;
  // The rows: a label before each list that has entries.
  int rowCount() const;
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
