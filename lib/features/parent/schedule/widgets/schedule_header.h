#pragma once
// The schedule screen's header:
//   ScheduleAppBar    the heading title and subtitle; "Today" while away from today; a pill
//                     with the previous and next arrows; the add button
//   ScheduleHeading   the Day/Week/Month switch and the student filter chip (the selected
//                     students' avatars stacked and the chip's label)
//
// Threading: UI loop only.
#include <functional>
#include <string>
#include <vector>

#include "lib/design/widgets/parent_portal/student_view_dropdown.h"
#include "lib/features/parent/schedule/schedule_event_data.h"
#include "platform/ui/key.h"
#include "platform/ui/widget.h"

namespace plannora {

struct ScheduleAppBar {
  ui::Key key;
  std::string title, subtitle;
  bool showToday = false;
  std::string unit;  // "day", "week" or "month": names the arrows ("Previous week")
  std::function<void()> onToday, onPrevious, onNext, onAdd;
  ui::Widget build(ui::BuildContext& context) const;
};

struct ViewModeButton {
  ui::Key key;
  ScheduleViewMode mode = ScheduleViewMode::day;
  std::function<void(ScheduleViewMode)> onSelect;
  ui::Widget build(ui::BuildContext& context) const;
};

struct ScheduleHeading {
  ui::Key key;
  ScheduleViewMode mode = ScheduleViewMode::day;
  std::function<void(ScheduleViewMode)> onSelectMode;
  bool showChip = true;
  std::vector<StudentViewAvatar> avatars;  // the selected students'
  std::string chipLabel;
  std::function<void()> onChip;
  ui::GlobalKeyBase segKey, pickerKey;  // where the tour points
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
