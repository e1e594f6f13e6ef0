#pragma once
// PNRCustomAnimatedToggleSwitch: the segmented selector of the activity lists' time filter: a
// tinted track (54 h) of equal segments, one per option in the given order. The segment whose
// option equals selectedOption is filled with the accent and casts a shadow; a selectedOption
// that matches no option leaves every segment plain. The look changes at once, without a
// transition. Tapping any segment, the selected one included, reports its option; the owner
// rebuilds the switch with the new selection.
//
//   PNRCustomAnimatedToggleSwitch{.options = {"Active", "Past"}, .selectedOption = "Active",
//                                 .onChanged = [&](const std::string& o) { cubit.setFilter(o); }}
//
// Threading: UI loop only.
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/widget.h"

namespace plannora {

struct PNRCustomAnimatedToggleSwitch {
  ui::Key key;
  std::vector<std::string> options;
  std::string selectedOption;
  std::function<void(const std::string&)> onChanged;
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
