/*
 * Shifts the week's rows sideways by a fraction of their width that eases down to 0 after each
 * change of week.
 */
#include "lib/features/parent/schedule/widgets/week_slide.h"

#include "platform/ui/paint_effects.h"

namespace plannora {

using namespace ui;

void WeekSlideState::initState() {
  // Starting at 1.0 makes the first build settled: left is 0, so nothing slides in when the view
  // opens.
  controller_ = std::make_unique<AnimationController>(kDuration, 1.0);
  controller_->addListener([this] { setState(); });
}

void WeekSlideState::didUpdateWidget(const WeekSlide& old) {
  if (old.week == widget().week) return;
  side_ = widget().week > old.week ? 1 : -1;
  controller_->forward({}, 0.0);
}

void WeekSlideState::dispose() { controller_.reset(); }

Widget WeekSlideState::build(BuildContext&) {
  // The wrapper stays when settled, so the rows keep their elements between runs.
  const double left = 1 - Curves::easeOutCubic.transform(controller_->value());
  return FractionalTranslation{.translation = {side_ * left, 0}, .child = widget().child};
}

}  // namespace plannora
