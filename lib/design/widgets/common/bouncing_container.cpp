/*
 * Shrinks its child while pressed and lets it grow back on release. The Listener made in build
 * sends pointer events to onDown and onUp, which run one shared controller; its listener calls
 * setState, and build turns the controller's value into a scale. The callbacks hold weak handles,
 * so an event or animation step that arrives late finds no state and does nothing.
 */
#include "lib/design/widgets/common/bouncing_container.h"

#include <exception>

#include "platform/core/log.h"
#include "platform/ui/curves.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/paint_effects.h"

namespace plannora {

using namespace ui;

// Created at the first press, so a container that is never touched has no controller. Its pressed
// scale is fixed then; the durations are set again before each run.
AnimationController& BouncingContainerState::controller() {
  if (!controller_) {
    const BouncingContainer& w = widget();
    controller_ = std::make_unique<AnimationController>(w.duration, 1.0, w.scale, 1.0);
    controller_->addListener([weak = weakHandle(this)] {
      if (auto self = weak.lock(); self && self->mounted()) self->setState();
    });
  }
  return *controller_;
}

void BouncingContainerState::onDown() {
  if (!mounted() || !widget().enabled) return;
  try {
    controller().setDuration(widget().reverseDuration);
    controller().reverse();
  } catch (const std::exception& e) {
    log::debug("Error in bouncing container tap down animation: {}", e.what());
  }
}

void BouncingContainerState::onUp(bool completedTap) {
  if (!mounted() || !widget().enabled) return;
  // Checks everything again, because after a completed tap it runs only when the shrinking has
  // ended.
  auto grow = [weak = weakHandle(this)] {
    auto self = weak.lock();
    if (!self || !self->mounted() || !self->widget().enabled) return;
    try {
      self->controller().setDuration(self->widget().duration);
      self->controller().forward();
    } catch (const std::exception& e) {
      log::debug("Error in bouncing container tap up animation: {}", e.what());
    }
  };
  if (!completedTap) {
    grow();
    return;
  }
  try {
    controller().setDuration(widget().reverseDuration);
    // Finishes shrinking before growing, so even a quick tap shows the full press.
    controller().reverse(grow);
  } catch (const std::exception& e) {
    log::debug("Error in bouncing container tap animation: {}", e.what());
  }
}

void BouncingContainerState::dispose() {
  try {
    controller_.reset();
  } catch (const std::exception& e) {
    log::debug("Error disposing bouncing container animation controller: {}", e.what());
  }
}

Widget BouncingContainerState::build(BuildContext&) {
  const BouncingContainer& w = widget();
  double scale = 1.0;
  if (controller_) {
    // The controller runs between the pressed scale and 1; the curve shapes that run.
    double span = 1.0 - w.scale;
    // Maps the pressed scale to 0 and full size to 1: with w.scale 0.9, a value of 0.95 gives 0.5.
    // A scale of 1 would divide by zero, so t is then 1.
    double t = span > 0 ? (controller_->value() - w.scale) / span : 1.0;
    scale = w.scale + span * Curves::decelerate.transform(t);
  }
  // The detector may outlive this state (it is captured at pointer down): go through a weak handle.
  auto weak = weakHandle(this);
  return Listener{.onPointerDown =
                      [weak](const PointerEvent&) {
                        if (auto self = weak.lock()) self->onDown();
                      },
                  .onPointerUp =
                      [weak](const PointerEvent& e) {
                        auto self = weak.lock();
                        if (!self || !self->mounted()) return;
                        // A release outside the container counts as a cancelled press.
                        self->onUp(self->context().globalRect().contains(e.position));
                      },
                  .onPointerCancel =
                      [weak](const PointerEvent&) {
                        if (auto self = weak.lock()) self->onUp(false);
                      },
                  .child = Transform{.scale = scale, .child = w.child}};
}

}  // namespace plannora
