#pragma once
// ClassDetailsAppBar: the head of every entry detail page: a round back button at the left and,
// at the right, the "SEEN" pill (when the student has seen the entry), the student's avatar
// (initials on the student's colour) and name.
//
// Threading: UI loop only.
#include <functional>
#include <string>

#include "platform/ui/color.h"
#include "platform/ui/widget.h"

namespace plannora {

struct ClassDetailsAppBar {
  ui::Key key;
  std::string studentName;
  std::string initials;
  ui::Color color;
  bool seen = false;
  std::function<void()> onBack;
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
