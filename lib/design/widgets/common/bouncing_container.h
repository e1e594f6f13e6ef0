#pragma once
// BouncingContainer: the press effect of tappable surfaces. The child shrinks towards 0.8 of
// its size while a finger is down (200 ms each way, decelerating). A completed tap (the finger
// lifts on the surface) plays the whole press: it shrinks all the way, then grows back; a
// finger that lifts elsewhere, or a cancelled press, only grows back. It only animates: the
// action is the child's own tap handler. Without a tap handler (`enabled` false) nothing plays.
//
//   BouncingContainer{.enabled = onTap != nullptr, .child = InkWell{.onTap = onTap, ...}}
//
// Lifetime: the animation controller is made on the first press and goes with the state.
// Threading: UI loop only.
#include <memory>

#include "platform/ui/animation_controller.h"
#include "platform/ui/state.h"

namespace plannora {

class BouncingContainerState;

struct BouncingContainer {
  ui::Key key;
  bool enabled = true;
  Duration duration = std::chrono::milliseconds(200);
  Duration reverseDuration = std::chrono::milliseconds(200);
  double scale = 0.8;
  ui::Widget child;
  using State = BouncingContainerState;
};

class BouncingContainerState : public ui::State<BouncingContainer> {
 public:
  // The current scale of the child (1 at rest).
  double currentScale() const { return controller_ ? controller_->value() : 1.0; }
  void dispose() override;
  ui::Widget build(ui::BuildContext& context) override;

 private:
  void onDown();
  // `completedTap`: the finger lifted on the surface.
  void onUp(bool completedTap);
  ui::AnimationController& controller();
  std::unique_ptr<ui::AnimationController> controller_;
};

}  // namespace plannora
