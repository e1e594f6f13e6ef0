#pragma once
// The assistant intro: a card that introduces the study assistant Vexa, placed next to the
// assistant's row of the apps tab over a full-screen scrim (a tap on the scrim closes it).
//
//   auto entry = showVexaIntroPopup(context, rowRect, dismiss, tryVexa);
//   Overlay::of(context).insert(entry);
//
// Placement (resolveVexaIntroFit): the usable band runs from the safe-area top + 12 to the
// screen height − safe-area bottom − 12. The card goes above the row when the room above
// (row top − 12 − band top) is strictly greater than the room below (band bottom − (row top +
// row height + 12)), else below; its offset from the row's top (−(12 + card height) above,
// row height + 12 below) is then clamped into the band; a card taller than the band is pinned
// to its top. The card measures itself after its first frame and is placed then.
//
// Lifetime: the entry is held by whoever inserted it; remove() it when done. Threading: UI loop
// only.
#include <functional>
#include <memory>

#include "platform/ui/geometry.h"
#include "platform/ui/overlay.h"

namespace plannora {

struct VexaIntroFit {
  bool above = false;
  double offsetFromRowTop = 0;  // where the card's top goes, from the row's top
  bool operator==(const VexaIntroFit&) const = default;
};

VexaIntroFit resolveVexaIntroFit(double rowTop, double rowHeight, double cardHeight, double screenHeight,
                                 double safeTop, double safeBottom);

// The overlay entry holding the scrim and the card. `row` is the assistant row's rectangle on
// screen. `onDismiss` runs for "Not Now" and a scrim tap, `onTry` for "Try Vexa".
std::shared_ptr<ui::OverlayEntry> showVexaIntroPopup(ui::BuildContext& context, ui::Rect row,
                                                     std::function<void()> onDismiss, std::function<void()> onTry);

}  // namespace plannora
