#pragma once
// The rows of the year screens: AcademicYearBoxRow, a boxed row with a text and a chevron
// (a year on the list, a term on the year form), and AcademicYearAddRow, the "+ Add ..." row
// below such a list.
//
// Threading: UI loop only.
#include <functional>
#include <string>

#include "platform/ui/widget.h"

namespace plannora {

struct AcademicYearBoxRow {
  ui::Key key;
  std::string text;
  std::function<void()> onTap;
  ui::Widget build(ui::BuildContext& context) const;
};

struct AcademicYearAddRow {
  ui::Key key;
  std::string text;
  std::function<void()> onTap;
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
