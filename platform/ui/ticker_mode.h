// TickerMode: whether the animations below it may run. An overlay puts each of its entries
// under one, turned off while an opaque entry covers it (a covered page stays built but is not
// seen, and each frame of an endless animation on it would still rebuild and lay it out).
//
// TickerMode::of(context) is false under any TickerMode{.enabled = false} (the nearest one
// tells, and an overlay passes a disabled one on to all its entries), true without one; a State
// that asks is told of changes in didChangeDependencies.
// Threading: UI loop only.
#pragma once

#include "platform/ui/widget.h"

namespace plannora::ui {

struct TickerMode {
  Key key;
  bool enabled = true;
  Widget child;
  bool updateShouldNotify(const TickerMode& old) const { return enabled != old.enabled; }
  static bool of(BuildContext& context);
};

}  // namespace plannora::ui
