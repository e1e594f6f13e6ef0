#pragma once
// ScrollEndInset: room that the first vertical scroll view below it leaves after its content,
// so that something floating over the lower edge (a tab bar) does not cover the end of any
// page. The scroll view that takes the room hides it from the scroll views inside it, so nested
// lists do not add it again; shrink-wrapped scroll views (parts of a larger page) never take it.
//
// Lifetime: an inherited value like MediaQuery. Threading: UI loop only.
//
//   ScrollEndInset{.extent = 100, .child = shell}   // every page of the shell ends 100 higher
#include "platform/ui/build_context.h"

namespace plannora::ui {

struct ScrollEndInset {
  Key key;
  double extent = 0;
  Widget child;

  bool updateShouldNotify(const ScrollEndInset& old) const { return extent != old.extent; }
  // The room a scroll view at `context` leaves after its content: 0 without an inset above.
  static double of(BuildContext& context) {
    const ScrollEndInset* inset = context.dependOnInheritedWidgetOfExactType<ScrollEndInset>();
    return inset ? inset->extent : 0;
  }
};

}  // namespace plannora::ui
