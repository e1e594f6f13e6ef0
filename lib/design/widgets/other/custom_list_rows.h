#pragma once
// The outlined rows of the academic-year picker and the settings-like lists, both bouncing
// boxes with a 1-pixel accent border:
//   CustomListAddButton  5 h of space, then a box with a faint label and, with showIcon, an
//                        add icon at the end. A tap calls onDisabledTap while isDisabled
//                        (to explain why), onTap otherwise; the icon fades while disabled.
//   CustomListBoxItem    a box with the label (up to two lines) and a forward arrow; a tap
//                        calls onTap.
//
//   CustomListAddButton{.label = "Add New Term", .onTap = addTerm,
//                       .onDisabledTap = explainEmptyYear, .isDisabled = year.isEmpty()}
//   CustomListBoxItem{.label = "2025/26", .onTap = openYear}
//
// Threading: UI loop only.
#include <functional>
#include <string>

#include "platform/ui/widget.h"

namespace plannora {

struct CustomListAddButton {
  ui::Key key;
  std::string label;
  std::function<void()> onTap;
  std::function<void()> onDisabledTap;
  bool showIcon = true;
  bool isDisabled = false;
  ui::Widget build(ui::BuildContext& context) const;
};

struct CustomListBoxItem {
  ui::Key key;
  std::string label;
  std::function<void()> onTap;
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
