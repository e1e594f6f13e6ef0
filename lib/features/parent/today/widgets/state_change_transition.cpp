#include "lib/features/parent/today/widgets/state_change_transition.h"

#include <algorithm>

#include "platform/ui/layout_boxes.h"
#include "platform/ui/paint_effects.h"

namespace plannora {

using namespace ui;

namespace {
const Curve kIn = cubic(0.215, 0.61, 0.355, 1.0);
constexpr double kRise = 0.02;
}  // namespace

void StateChangeTransitionState::initState() {
  controller_ = std::make_unique<AnimationController>(std::chrono::milliseconds(400), 1.0);
  auto weak = weakHandle(this);
  controller_->addListener([weak] {
    if (auto self = weak.lock(); self && self->mounted()) self->setState();
  });
}

void StateChangeTransitionState::didUpdateWidget(const StateChangeTransition& old) {
  if (old.stateKey != widget().stateKey) controller_->forward({}, 0.0);
}

void StateChangeTransitionState::dispose() { controller_.reset(); }

Widget StateChangeTransitionState::build(BuildContext&) {
  const double v = controller_->value();
  const double t = v >= 1 ? 1 : kIn.transform(v);
  // Keyed by the state, so the element tree of the old state is not reused for the new one.
  Widget child = SizedBox{.key = ValueKey(widget().stateKey), .width = kInfinity, .height = kInfinity,
                          .child = widget().child};
  // The same wrappers when settled, so that the child's state survives the end of a run.
  return FractionalTranslation{.translation = {0, kRise * (1 - t)},
                               .child = Opacity{.opacity = std::clamp(t, 0.0, 1.0), .child = child}};
}

}  // namespace plannora
