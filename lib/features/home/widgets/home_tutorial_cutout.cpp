#include "lib/features/home/widgets/home_tutorial_cutout.h"

#include "platform/ui/binding.h"
#include "platform/ui/container.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/stack.h"
#include "platform/ui/tour_overlay.h"

namespace plannora {

using namespace ui;

void HomeTutorialCutoutState::initState() {
  // The target moves without this layer being rebuilt (a relayout, a scroll of the chip row):
  // check after every frame and follow it.
  frameListener_ = WidgetsBinding::instance().addFrameListener([weak = weakHandle(this)] {
    auto self = weak.lock();
    if (self && self->mounted() && self->measure() != self->hole_) self->setState();
  });
}

void HomeTutorialCutoutState::dispose() {
  if (WidgetsBinding* b = WidgetsBinding::maybeInstance()) b->removeFrameListener(frameListener_);
}

std::optional<Rect> HomeTutorialCutoutState::measure() const {
  BuildContext* target = widget().target.currentContext();
  if (!target || !target->mounted() || !target->findRenderObject() || !context().findRenderObject())
    return std::nullopt;
  const Rect r = target->globalRect();
  if (r.width <= 0 || r.height <= 0) return std::nullopt;
  const Rect self = context().globalRect();
  return Rect{r.left - self.left, r.top - self.top, r.width, r.height};
}

Widget HomeTutorialCutoutState::build(BuildContext&) {
  hole_ = measure();
  const HomeTutorialCutout& w = widget();
  if (!hole_) return IgnorePointer{.child = Container{.color = w.veilColor}};
  // The hole's box casts the tint over everything else; the Stack clips it to this layer.
  return IgnorePointer{.child = Stack{.fit = StackFit::expand,
                                      .children = {Positioned{.left = hole_->left,
                                                              .top = hole_->top,
                                                              .width = hole_->width,
                                                              .height = hole_->height,
                                                              .child = TourCutout{.veilColor = w.veilColor, .radius = w.radius}}}}};
}

}  // namespace plannora
