#pragma once
// The two banners above the task list's groups; they only show counts and take no callback.
//
// OverdueTasksBanner: a rose panel with a warning icon, "n overdue task(s)" and "Mark complete
// to clear them.". SubjectWeekSummaryBanner: a light blue panel with the subject's emoji,
// "<label> this week" and "t task(s) · d done".
//
//   OverdueTasksBanner{.count = 4}                                  // "4 overdue tasks"
//   SubjectWeekSummaryBanner{.label = "Maths", .tasks = 5, .done = 2}  // "5 tasks · 2 done"
//
// Threading: UI loop only.
#include <string>

#include "platform/ui/widget.h"

namespace plannora {

// "1 overdue task", "4 overdue tasks".
std::string overdueTasksBannerTitle(int count);
// "1 task · 0 done", "5 tasks · 2 done".
std::string subjectWeekSummaryLine(int tasks, int done);

struct OverdueTasksBanner {
  ui::Key key;
  int count = 0;
  ui::Widget build(ui::BuildContext& context) const;
};

struct SubjectWeekSummaryBanner {
  ui::Key key;
  std::string label;
  int tasks = 0;
  int done = 0;
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
