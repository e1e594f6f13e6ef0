// SafeArea: pads its child by the screen's safe-area insets (notch, home indicator) on the
// chosen sides, plus a minimum. Threading: UI loop only.
#pragma once

#include "platform/ui/layout_boxes.h"

namespace plannora::ui {

struct SafeArea {
  Key key;
  bool left = true, top = true, right = true, bottom = true;
  EdgeInsets minimum;
  Widget child;
  Widget build(BuildContext& context) const;
};

}  // namespace plannora::ui
