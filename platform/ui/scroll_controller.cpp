/*
 * Moves a scroll offset by jumps, timed animations and user drags, all of which go through
 * setPixels, where the offset is clamped and a change is announced. Layout supplies the extents
 * through applyViewportDimensions, which pulls back an offset past the new end by itself. The
 * controller only borrows the position it is attached to, so position() throws before attach and
 * after detach.
 */
#include "platform/ui/scroll_controller.h"

#include <algorithm>
#include <stdexcept>

#include "platform/ui/animation_controller.h"
#include "platform/ui/binding.h"

namespace plannora::ui {

ScrollPosition::ScrollPosition(Axis axis, double initialPixels, std::function<void()> onChanged)
    : axis_(axis), pixels_(initialPixels), onChanged_(std::move(onChanged)) {}

ScrollPosition::~ScrollPosition() = default;

void ScrollPosition::setPixels(double v) {
  // Before the first layout there is no known end, so an initial offset is kept as given.
  if (hasDimensions_) v = std::clamp(v, 0.0, maxScrollExtent_);
  if (v == pixels_) return;
  pixels_ = v;
  if (onChanged_) onChanged_();
}

void ScrollPosition::jumpTo(double value) {
  if (animation_) animation_->stop();
  animation_.reset();
  setPixels(value);
}

bool ScrollPosition::isAnimating() const { return animation_ && animation_->isAnimating(); }

void ScrollPosition::animateTo(double value, Duration duration, Curve curve, std::function<void()> onDone) {
  if (hasDimensions_) value = std::clamp(value, 0.0, maxScrollExtent_);
  // Nothing to animate: onDone runs at once, before animateTo returns.
  if (duration.count() <= 0 || value == pixels_) {
    jumpTo(value);
    if (onDone) onDone();
    return;
  }
  double from = pixels_;
  animation_ = std::make_unique<AnimationController>(duration);
  AnimationController* a = animation_.get();
  a->addListener([this, a, from, value, curve] { setPixels(lerp(from, value, curve.transform(a->value()))); });
  a->forward(std::move(onDone));
}

double ScrollPosition::applyUserOffset(double delta) {
  if (animation_) animation_->stop();
  // At offset 0 a delta of 40 wants -40, is held at 0 and returns 40 as the unused pull.
  double wanted = pixels_ - delta;
  double allowed = hasDimensions_ ? std::clamp(wanted, 0.0, maxScrollExtent_) : wanted;
  setPixels(allowed);
  return allowed - wanted;
}

void ScrollPosition::applyViewportDimensions(double viewport, double content) {
  viewportDimension_ = viewport;
  double max = std::max(0.0, content - viewport);
  bool changed = !hasDimensions_ || max != maxScrollExtent_;
  maxScrollExtent_ = max;
  hasDimensions_ = true;
  if (pixels_ > max) {
    pixels_ = max;
    changed = true;
  }
  // Listeners learn the new extents after the frame (they may rebuild), never inside layout.
  if (changed && onChanged_) {
    if (WidgetsBinding* b = WidgetsBinding::maybeInstance()) {
      // The position may be destroyed before the frame ends; the weak pointer tells the callback
      // without touching this.
      std::weak_ptr<int> alive = alive_;
      b->addPostFrameCallback([this, alive] {
        if (!alive.expired() && onChanged_) onChanged_();
      });
    }
  }
}

ScrollController::~ScrollController() = default;

ScrollPosition& ScrollController::position() const {
  if (!position_)
    throw std::logic_error("ScrollController not attached to any scroll view: give it to a ListView, "
                           "CustomScrollView or SingleChildScrollView first");
  return *position_;
}

void ScrollController::attach(ScrollPosition* p) { position_ = p; }

void ScrollController::detach(ScrollPosition* p) {
  // A late detach from an old view must not drop the position a newer view has attached.
  if (position_ == p) position_ = nullptr;
}

}  // namespace plannora::ui
