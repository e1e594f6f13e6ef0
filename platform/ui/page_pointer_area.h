// PagePointerArea: marks a part of the screen whose presses the host page sends to the App as
// pointer events (down, moves, up) instead of a single tap, so that drags made with a mouse or a
// finger in the browser reach the App's gesture recognisers (long-press drags, swipes). A quick
// click inside stays a tap. `touchAction` is the CSS touch-action of the area: "pan-y" keeps
// native vertical scrolling with a finger and gives horizontal moves to the App; "none" gives
// every move to the App (for what is dragged).
//
// Lifetime: a plain configuration. Threading: UI loop only.
#pragma once

#include <string>

#include "platform/ui/render_element.h"

namespace plannora::ui {

struct PagePointerArea {
  Key key;
  std::string touchAction = "pan-y";
  Widget child;
  void describe(NodeDescription& d) const {
    d.attr("data-pointer", "1");
    if (!touchAction.empty()) d.css("touch-action", touchAction);
    // A press held and moved here is a gesture of the App's, not a text selection.
    d.css("user-select", "none");
    d.childFills();
  }
};

}  // namespace plannora::ui
