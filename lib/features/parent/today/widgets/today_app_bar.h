#pragma once
// TodayAppBar: the Today tab's pinned bar. At the left the student dropdown (all students, or
// the chosen one); at the right the parent's own avatar (initials on navy), which opens the
// profile tab.
//
// Threading: UI loop only.
#include <functional>
#include <string>
#include <vector>

#include "lib/design/widgets/parent_portal/student_view_dropdown.h"
#include "platform/ui/color.h"
#include "platform/ui/widget.h"

namespace plannora {

inline constexpr double kTodayToolbarHeight = 56;

// The first letters of the trimmed first and last names, upper-cased; else the e-mail's first
// letter; else nothing.
std::string parentProfileInitials(const std::string& firstName, const std::string& lastName, const std::string& email);

struct TodayAppBar {
  ui::Key key;
  std::vector<StudentsItem> children;
  std::vector<int> colourSlots;  // of `children`, in their order
  bool isViewingAllStudents = true;
  std::string selectedStudentId;
  ui::Color backgroundColor;
  std::string profileInitials;
  std::function<void(const StudentViewOption&)> onSelect;
  std::function<void()> onProfile;
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
