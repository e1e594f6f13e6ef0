// ScrollPosition and ScrollController. A Scrollable owns its position (how far it is scrolled
// and how far it can go, known after layout); a controller lets a screen read and move it and
// listen to every change (offset, or extents after layout).
//
//   ScrollController c;                         // owned by the screen's State
//   ListView{.controller = &c, ...}
//   c.addListener([&] { if (c.offset() > 0.8 * c.position().maxScrollExtent) loadMore(); });
//   c.animateTo(0, std::chrono::milliseconds(300), Curves::easeOut);
//
// Lifetime: the controller must outlive the scroll views it is given to; it can serve one
// scroll view at a time. Threading: UI loop only.
#pragma once

#include <functional>
#include <memory>

#include "platform/core/change_notifier.h"
#include "platform/core/duration.h"
#include "platform/ui/curves.h"
#include "platform/ui/geometry.h"

namespace plannora::ui {

class AnimationController;

enum class ScrollPhysics {
  clamping,  // scrolls when the content is longer than the viewport
  always,    // always takes drags (pull-to-refresh on short content)
  never,     // never scrolls by the user; drags go to what is around
  page,      // snaps to whole pages (page views)
};

class ScrollPosition {
 public:
  ScrollPosition(Axis axis, double initialPixels, std::function<void()> onChanged);
  ~ScrollPosition();

  Axis axis() const { return axis_; }
  double pixels() const { return pixels_; }
  double minScrollExtent() const { return 0; }
  double maxScrollExtent() const { return maxScrollExtent_; }
  double viewportDimension() const { return viewportDimension_; }
  bool hasContentDimensions() const { return hasDimensions_; }
  double extentBefore() const { return pixels_; }
  double extentAfter() const { return std::max(0.0, maxScrollExtent_ - pixels_); }

  // Moves to `value` clamped to the extents (once they are known); stops an animation.
  void jumpTo(double value);
  void animateTo(double value, Duration duration, Curve curve, std::function<void()> onDone = {});
  bool isAnimating() const;
  // A user drag moved content by `delta` (positive: content follows the finger down/right).
  // Returns the part that could not be applied: positive when pulled down (or right) past the
  // start, negative past the end.
  double applyUserOffset(double delta);

  // Called by the viewport during layout. Does not notify inside layout; a correction is
  // reported after the frame.
  void applyViewportDimensions(double viewport, double content);

 private:
  void setPixels(double v);
  Axis axis_;
  double pixels_;
  double maxScrollExtent_ = 0;
  double viewportDimension_ = 0;
  bool hasDimensions_ = false;
  std::function<void()> onChanged_;
  std::unique_ptr<AnimationController> animation_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

class ScrollController : public ChangeNotifier {
 public:
  explicit ScrollController(double initialScrollOffset = 0) : initialScrollOffset_(initialScrollOffset) {}
  ~ScrollController() override;

  double initialScrollOffset() const { return initialScrollOffset_; }
  bool hasClients() const { return position_ != nullptr; }
  // Throws std::logic_error when no scroll view uses this controller.
  ScrollPosition& position() const;
  double offset() const { return position().pixels(); }
  void jumpTo(double value) { position().jumpTo(value); }
  void animateTo(double value, Duration duration, Curve curve, std::function<void()> onDone = {}) {
    position().animateTo(value, duration, curve, std::move(onDone));
  }

  // Called by the scroll view that uses this controller.
  virtual void attach(ScrollPosition* p);
  virtual void detach(ScrollPosition* p);

 private:
  double initialScrollOffset_;
  ScrollPosition* position_ = nullptr;
};

}  // namespace plannora::ui
