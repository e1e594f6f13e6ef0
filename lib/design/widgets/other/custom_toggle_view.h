#pragma once
// CustomToggleView: the focus-timer settings' "Alert Sound" row: the label filling the width,
// then a switch in the accent showing `value`; toggling reports the new value (the owner
// rebuilds the row with it).
//
//   CustomToggleView{.value = settings.alertSound, .onChanged = setAlertSound}
//
// Threading: UI loop only.
#include <functional>

#include "platform/ui/widget.h"

namespace plannora {

struct CustomToggleView {
  ui::Key key;
  bool value = false;
  std::function<void(bool)> onChanged;
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
