/*
 * Lays confetti and a centred animation over the page and starts a one-shot timer that reports the
 * end through onFinished.
 */
#include "lib/features/details/widgets/celebration_overlay.h"

#include "platform/ui/celebration_views.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/semantics.h"
#include "platform/ui/stack.h"

namespace plannora {

using namespace ui;

void CelebrationOverlayState::initState() {
  // The weak handle lets a late timer find the state gone and do nothing.
  done_ = Timer::once(CelebrationOverlay::kDuration, [weak = weakHandle(this)] {
    auto self = weak.lock();
    if (!self) return;
    // Calls a copy, so the callback may remove this overlay while it runs.
    if (auto finished = self->widget().onFinished) finished();
  });
}

void CelebrationOverlayState::dispose() { done_.cancel(); }

Widget CelebrationOverlayState::build(BuildContext&) {
  // The confetti's 2600 ms repeats kDuration; change both together.
  return Semantics{
      .label = "Celebration",
      .child = Stack{.fit = StackFit::expand,
                     .children = {Positioned::fill(ConfettiView{.durationMs = 2600}),
                                  Center{.child = SizedBox{.width = 180,
                                                           .height = 180,
                                                           .child = LottiePlayer{.asset = CelebrationOverlay::kAnimation}}}}}};
}

}  // namespace plannora
