#include "platform/ui/animated_size.h"

#include "platform/ui/render_changes.h"

namespace plannora::ui {

Widget AnimatedSizeState::build(BuildContext&) {
  return AnimatedSizeBox{.state = this, .alignment = widget().alignment, .child = widget().child};
}

Size AnimatedSizeState::sizeFor(Size natural) {
  auto current = [&] {
    if (!controller_ || !target_) return target_.value_or(natural);
    double t = widget().curve.transform(controller_->value());
    return Size{lerp(from_.width, target_->width, t), lerp(from_.height, target_->height, t)};
  };
  if (!target_) {
    target_ = natural;
    return natural;
  }
  if (natural == *target_) return current();
  // A new natural size: run from what is shown now to it (the ticks come before each layout).
  from_ = current();
  target_ = natural;
  if (!controller_) {
    controller_ = std::make_unique<AnimationController>(widget().duration);
    // The box's layout reads the animation: each tick changes it without a rebuild.
    controller_->addListener([this] {
      if (RenderElement* box = mounted() ? context().findRenderObject() : nullptr) render_changes::markChanged(*box);
    });
  }
  controller_->setDuration(widget().duration);
  controller_->forward({}, 0.0);
  return from_;
}

void AnimatedSizeBox::describe(NodeDescription& d) const {
  d.childFills();
  d.css("overflow", "hidden");
  d.css("transition", "height 0.2s, width 0.2s");
}

Size AnimatedSizeBox::performLayout(RenderElement& self, const BoxConstraints& c) const {
  auto children = self.renderChildren();
  Size natural = children.empty() ? Size{} : children.front()->layout(c.loosen());
  Size shown = c.constrain(state ? state->sizeFor(natural) : natural);
  if (!children.empty()) children.front()->setOffset(alignment.inscribe(shown, natural));
  return shown;
}

}  // namespace plannora::ui
