#pragma once
// TodayOverviewSection: the body of the Today tab under the greeting.
//   "Needs you today" card  (only with items) a count badge and one row per item: a tinted tile,
//                           the title, the student's mini avatar and meta line, the due label
//   "YOUR STUDENTS"         one row per student: avatar, name, today's counts, status pill
//   "See today's full schedule"  the link to the schedule tab
// Rows of the needs-you card react to taps; student rows do not.
//
// Threading: UI loop only.
#include <functional>
#include <vector>

#include "lib/features/parent/today/today_page_state.h"
#include "platform/ui/widget.h"

namespace plannora {

struct TodayOverviewSection {
  ui::Key key;
  std::vector<NeedsYouItemData> needsYou;
  std::vector<OverviewStudentData> students;
  std::function<void(const NeedsYouItemData&)> onOpenItem;
  std::function<void()> onSeeSchedule;
  ui::Widget build(ui::BuildContext& context) const;
};

// The greeting in bold over its subtitle.
struct TodayGreeting {
  ui::Key key;
  std::string greeting, subtitle;
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
