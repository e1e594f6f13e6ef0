#include "lib/features/home/widgets/home_page_day_list.h"

#include "lib/features/home/widgets/home_dash_colors.h"
#include "lib/features/home/widgets/home_page_day_sections.h"
#include "platform/ui/lazy_sliver_list.h"

namespace plannora {

using namespace ui;

namespace {

// The designs of the rows, each as long as the others of its kind: the labels, the overdue
// cards, the timeline's standard cards (an exam's has a line more) and its hero cards (with a
// progress bar while on now, with a line for the room or the tasks due).
enum RowKind { kLabel, kOverdueCard, kStandardCard, kExamCard, kHeroCard };

int kindOf(const HomeTimelineEntry& entry) {
  const ScheduleItem& item = entry.item;
  if (entry.status == HomeTimelineStatus::onNow || entry.status == HomeTimelineStatus::upNext)
    return kHeroCard + (entry.status == HomeTimelineStatus::onNow ? 1 : 0) +
           (!item.metaData.room.empty() || item.dueTasks > 0 ? 2 : 0);
  return item.entityType == ScheduleItemType::exam ? kExamCard : kStandardCard;
}

// A standard timeline row, the most common kind.
constexpr double kEstimatedRowExtent = 76;

}  // namespace

int HomePageDayList::rowCount() const {
  const auto rows = [](std::size_t n) { return n == 0 ? 0 : static_cast<int>(n) + 1; };
  return rows(overdueItems.size()) + rows(timelineEntries.size());
}

Widget HomePageDayList::build(BuildContext&) const {
  // The overdue part (its label and cards) comes first; the rest is the timeline's label and rows.
  const int overdueRows = overdueItems.empty() ? 0 : static_cast<int>(overdueItems.size()) + 1;
  return LazySliverList{
      .itemCount = rowCount(),
      .itemBuilder = [list = *this, overdueRows](BuildContext&, int row) -> Widget {
        if (row < overdueRows) {
          if (row == 0) return HomePageSectionLabel{.label = "Needs attention", .dotColour = kHomeOverdue};
          return HomePageNeedsAttentionCard{.item = list.overdueItems[static_cast<std::size_t>(row - 1)],
                                            .onTap = list.onTap,
                                            .onToggle = list.onToggle};
        }
        if (row == overdueRows) return HomePageSectionLabel{.label = "Today"};
        const auto at = static_cast<std::size_t>(row - overdueRows - 1);
        return HomePageTimelineRow{.entry = list.timelineEntries[at],
                                   .isLast = at + 1 == list.timelineEntries.size(),
                                   .onTap = list.onTap,
                                   .onToggle = list.onToggle};
      },
      .itemKind = [entries = timelineEntries, overdueRows](int row) -> int {
        if (row < overdueRows) return row == 0 ? kLabel : kOverdueCard;
        if (row == overdueRows) return kLabel;
        return kindOf(entries[static_cast<std::size_t>(row - overdueRows - 1)]);
      },
      .estimatedExtent = kEstimatedRowExtent};
}

}  // namespace plannora
