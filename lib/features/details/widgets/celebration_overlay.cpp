#include "lib/features/details/widgets/celebration_overlay.h"

#include "platform/ui/celebration_views.h"
#include "platform/ui/semantics.h"

namespace plannora {

using namespace ui;

void CelebrationOverlayState::initState() {
  done_ = Timer::once(CelebrationOverlay::kDuration, [weak = weakHandle(this)] {
    auto self = weak.lock();
    if (!self) return;
    if (auto finished = self->widget().onFinished) finished();
  });
}

void CelebrationOverlayState::dispose() { done_.cancel(); }

Widget CelebrationOverlayState::build(BuildContext&) {
  return Semantics{.label = "Celebration", .child = ConfettiView{.durationMs = 2600}};
}

}  // namespace plannora
