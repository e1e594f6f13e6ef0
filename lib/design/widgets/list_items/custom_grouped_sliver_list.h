#pragma once
// The lists of schedule entries, as slivers for the screens' scroll views.
//
// CustomGroupedSliverList picks by filter: the current-time list for upcoming, active,
// current and overdue (academic and non-academic draw it with `current`), the past list for
// past. Each group shows its label and " · " + its number of entries, then its rows, which
// never scroll by themselves. On a phone the current list puts its rows 8 apart with 18 at the
// sides and the past list separates them with 1-pixel dividers; on a tablet both lay the rows
// in a grid of two columns (ratio 2.5; the current grid 10 h / 10 w apart, the past grid with
// no gaps). Every past row gets the `past` filter. Groups fade in over 300 ms when first built.
//
//   CustomGroupedSliverList{.filter = ActivitiesTimeFilterEnums::upcoming,
//                           .groups = {{"Today", todays}, {"This Week", later}},
//                           .onItemTap = open, .onTaskCheck = complete}
//
// The see-all and complete-all callbacks are accepted for the screens and drawn nowhere.
// Threading: UI loop only.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "lib/model/enums/pomodoro_mode.h"
#include "lib/model/records/schedule_item.h"
#include "platform/ui/widget.h"

namespace plannora {

using ScheduleGroups = std::vector<std::pair<std::string, std::vector<ScheduleItem>>>;

struct GroupedListParams {
  ActivitiesTimeFilterEnums filter = ActivitiesTimeFilterEnums::current;
  ScheduleGroups groups;
  std::function<void(const ScheduleItem&)> onItemTap;
  std::function<void(const ScheduleItem&)> onTaskCheck;
  std::function<void(const std::string&)> onSeeAll;
  std::function<void(const std::string&)> onCompleteAll;
};

struct GroupedSliverCurrentList {
  ui::Key key;
  GroupedListParams params;
  ui::Widget build(ui::BuildContext& context) const;
};

// One group of the past list: header, rows (dividers or the tablet grid), 20 h below.
struct PastCroupedListItem {
  ui::Key key;
  std::string label;
  std::vector<ScheduleItem> items;
  std::function<void(const ScheduleItem&)> onItemTap;
  std::function<void(const ScheduleItem&)> onTaskCheck;
  ui::Widget build(ui::BuildContext& context) const;
};

struct GroupedSliverPastList {
  ui::Key key;
  GroupedListParams params;
  ui::Widget build(ui::BuildContext& context) const;
};

struct CustomGroupedSliverList {
  ui::Key key;
  GroupedListParams params;
  ui::Widget build(ui::BuildContext& context) const;
};

// A group's header: the label, then " · " and the number of entries.
ui::Widget groupHeader(ui::BuildContext& context, const std::string& label, std::size_t count);

}  // namespace plannora
