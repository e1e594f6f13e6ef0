// GestureBinding: routes pointer events (from the tester or the host page) to the detectors
// under them and recognises taps, long presses and drags (rules in gesture_detector.h).
//
// Lifetime: owned by the WidgetsBinding. Detectors are captured at pointer-down by value, so a
// callback that rebuilds or removes its own widget is safe.
// Threading: UI loop only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/core/timer.h"
#include "platform/ui/gesture_detector.h"

namespace plannora::ui {

class WidgetsBinding;

class GestureBinding {
 public:
  static constexpr double kTouchSlop = 18;
  static constexpr Duration kLongPressTimeout = std::chrono::milliseconds(500);

  explicit GestureBinding(WidgetsBinding& binding) : binding_(binding) {}
  void handlePointerEvent(const PointerEvent& event);
  // A press that starts on the given hit path (deepest first) instead of what is at its spot.
  void handlePointerDown(const PointerEvent& event, const std::vector<RenderElement*>& path);
  bool hasActivePointers() const { return !tracks_.empty(); }

 private:
  enum class Phase { possible, longPressed, dragging, cancelled };
  struct Track {
    std::vector<Widget> detectors;  // GestureDetector configs on the path, innermost first
    std::vector<Rect> boxes;        // their boxes at touch-down (for local positions)
    std::vector<std::weak_ptr<void>> lives;  // expire when a detector leaves the tree
    Widget tapTarget, longPressTarget, dragTarget;
    Axis dragAxis = Axis::vertical;
    bool pan = false;
    Offset down, last;
    std::int64_t downMicros = 0;
    Phase phase = Phase::possible;
    Timer longPressTimer;
  };
  void down(const PointerEvent& e, const std::vector<RenderElement*>& path);
  void move(Track& t, const PointerEvent& e);
  void up(Track& t, const PointerEvent& e);
  void cancel(Track& t, const PointerEvent& e);
  void startDrag(Track& t);
  static Offset local(const Track& t, const Widget& detector, Offset global);
  // The detector's callbacks, or nullptr when it left the tree since touch-down.
  static const GestureDetector* alive(const Track& t, const Widget& detector);

  WidgetsBinding& binding_;
  std::map<int, Track> tracks_;
};

}  // namespace plannora::ui
