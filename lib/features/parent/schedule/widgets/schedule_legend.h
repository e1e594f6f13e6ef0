#pragma once
// ScheduleLegend: what the colours and marks of a schedule view mean. First the shown students,
// each as a dot in their colour with their first name, then one item per mark (the mark as the
// view draws it, its name); every line has an info mark whose tip explains it. Each view passes
// the items it draws (dayLegendItems(), weekLegendItems()).
//
//   ScheduleLegend{.students = state.visibleStudentsForWeek(), .items = weekLegendItems()}
//
// Lifetime: a widget description. Threading: UI loop only.
#include <string>
#include <vector>

#include "lib/features/parent/schedule/schedule_state.h"
#include "platform/ui/widget.h"

namespace plannora {

// How an item's mark is drawn, matching the view's own blocks, chips and lines.
enum class ScheduleLegendMark { exam, task, activity, lesson, holiday, overlap, now, endsEarly };

struct ScheduleLegendItem {
  ScheduleLegendMark mark;
  std::string term;
  std::string tip;
  bool operator==(const ScheduleLegendItem&) const = default;
};

// The explanation of the students' row.
inline constexpr const char* kStudentColoursTip = "Each student has a colour. Blocks, chips and dots use it everywhere.";

// The day grid's items: the week's, with the lessons the Lessons switch shows, the line at the
// current time and the school day's "Ends early" pill.
std::vector<ScheduleLegendItem> dayLegendItems();
std::vector<ScheduleLegendItem> weekLegendItems();

struct ScheduleLegend {
  ui::Key key;
  std::vector<WeekStudent> students;
  std::vector<ScheduleLegendItem> items;
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
