#pragma once
// The pieces of the Follow-ups tab:
//   FollowUpFilterChips   "All", "Tonight", "Tomorrow", "This week", "Overdue", each with its
//                         count; the active one filled
//   FollowUpStudentSection  a student's header (avatar with initials on the student's light
//                         colour, name, "<n> active") and one card per group listing its tasks
//   FollowUpTaskRow       a bar in the subject's colour, the title, the subject and due label
//                         (red overdue, amber tonight, grey later), and the status mark
//   FollowUpsSkeleton     the shimmer placeholder while the first answer is on its way
//
// Threading: UI loop only.
#include <functional>
#include <map>

#include "lib/features/parent/follow_ups/follow_ups_state.h"
#include "platform/ui/widget.h"

namespace plannora {

// The due label's colour for an urgency: #D94545, #CC8B1A, or #8B8E99 for tomorrow and later.
ui::Color dueLabelColor(DueDateUrgency urgency);

struct FollowUpFilterChips {
  ui::Key key;
  FilterOption active = FilterOption::all;
  std::map<FilterOption, int> counts;
  std::function<void(FilterOption)> onSelect;
  ui::Widget build(ui::BuildContext& context) const;
};

struct FollowUpTaskRow {
  ui::Key key;
  FollowUpTask task;
  std::function<void()> onTap;
  ui::Widget build(ui::BuildContext& context) const;
};

struct FollowUpStudentSection {
  ui::Key key;
  StudentFollowUpsData student;
  std::function<void(const FollowUpTask&, const StudentFollowUpsData&)> onOpen;
  ui::Widget build(ui::BuildContext& context) const;
};

struct FollowUpsSkeleton {
  ui::Key key;
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
