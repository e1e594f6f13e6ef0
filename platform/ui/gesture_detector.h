// GestureDetector: turns pointer events that land on its child into taps, long presses and
// drags; AbsorbPointer and IgnorePointer are the input veils. A detector whose callbacks are
// all empty does not take part, so an outer one gets the gesture (a disabled button lets the
// tap fall through to nothing).
//
// Which detector wins (a simplified arena): a tap goes to the innermost detector with tap
// callbacks, a long press (held 500 ms) to the innermost with long-press callbacks, a drag
// (moved more than 18 px) to the innermost with callbacks for that direction.
// Threading: UI loop only; callbacks run on the loop.
#pragma once

#include <functional>
#include <optional>

#include "platform/ui/render_element.h"

namespace plannora::ui {

struct PointerEvent {
  enum class Kind { down, move, up, cancel };
  Kind kind = Kind::down;
  int pointer = 1;
  Offset position;            // screen coordinates
  std::optional<Offset> velocity;  // on up: a fling's velocity (px/s), when the sender knows it
};

struct TapDetails {
  Offset globalPosition;
  Offset localPosition;
};
struct DragStartDetails {
  Offset globalPosition;
  Offset localPosition;
};
struct DragUpdateDetails {
  Offset delta;
  double primaryDelta = 0;  // along the drag's axis (0 for pans)
  Offset globalPosition;
  Offset localPosition;
};
struct DragEndDetails {
  Offset velocity;          // px/s
  double primaryVelocity = 0;
};

enum class HitTestBehavior { deferToChild, opaque, translucent };

struct GestureDetector {
  Key key;
  HitTestBehavior behavior = HitTestBehavior::deferToChild;
  std::function<void()> onTap;
  std::function<void(const TapDetails&)> onTapDown;
  std::function<void(const TapDetails&)> onTapUp;
  std::function<void()> onTapCancel;
  std::function<void()> onLongPress;
  std::function<void(const TapDetails&)> onLongPressStart;
  std::function<void()> onLongPressEnd;
  // Moves of the finger after a long press was recognised (long-press drags).
  std::function<void(const DragUpdateDetails&)> onLongPressMoveUpdate;
  std::function<void(const DragStartDetails&)> onHorizontalDragStart;
  std::function<void(const DragUpdateDetails&)> onHorizontalDragUpdate;
  std::function<void(const DragEndDetails&)> onHorizontalDragEnd;
  std::function<void(const DragStartDetails&)> onVerticalDragStart;
  std::function<void(const DragUpdateDetails&)> onVerticalDragUpdate;
  std::function<void(const DragEndDetails&)> onVerticalDragEnd;
  std::function<void(const DragStartDetails&)> onPanStart;
  std::function<void(const DragUpdateDetails&)> onPanUpdate;
  std::function<void(const DragEndDetails&)> onPanEnd;
  // Raw pointer events, before any gesture is recognised: every detector on the path gets them.
  std::function<void(const PointerEvent&)> onPointerDown;
  std::function<void(const PointerEvent&)> onPointerMove;
  std::function<void(const PointerEvent&)> onPointerUp;
  std::function<void(const PointerEvent&)> onPointerCancel;
  // True for a tap area that is no control of its own (a barrier that closes what it covers):
  // assistive technology and the keyboard pass it by.
  bool excludeFromSemantics = false;
  Widget child;

  bool handlesTap() const { return onTap || onTapDown || onTapUp; }
  bool handlesLongPress() const { return onLongPress || onLongPressStart; }
  bool handlesDrag(Axis axis) const {
    return axis == Axis::horizontal ? onHorizontalDragStart || onHorizontalDragUpdate || onHorizontalDragEnd
                                    : onVerticalDragStart || onVerticalDragUpdate || onVerticalDragEnd;
  }
  bool handlesPan() const { return onPanStart || onPanUpdate || onPanEnd; }

  HitRule hitRule() const {
    return behavior == HitTestBehavior::deferToChild ? HitRule::deferToChildren : HitRule::self;
  }
  void describe(NodeDescription& d) const;
};

// Raw pointer events only (no gesture recognition).
struct Listener {
  Key key;
  HitTestBehavior behavior = HitTestBehavior::deferToChild;
  std::function<void(const PointerEvent&)> onPointerDown;
  std::function<void(const PointerEvent&)> onPointerMove;
  std::function<void(const PointerEvent&)> onPointerUp;
  std::function<void(const PointerEvent&)> onPointerCancel;
  Widget child;
  Widget build(BuildContext&) const {
    return GestureDetector{.behavior = behavior, .onPointerDown = onPointerDown,
                           .onPointerMove = onPointerMove, .onPointerUp = onPointerUp,
                           .onPointerCancel = onPointerCancel, .child = child};
  }
};

// A veil: while absorbing, the subtree gets no input and the veil itself swallows it (nothing
// behind it is reached).
struct AbsorbPointer {
  Key key;
  bool absorbing = true;
  Widget child;
  HitRule hitRule() const { return absorbing ? HitRule::absorb : HitRule::deferToChildren; }
  void describe(NodeDescription& d) const;
};

// While ignoring, the subtree is invisible to input: pointers reach what is behind it.
struct IgnorePointer {
  Key key;
  bool ignoring = true;
  Widget child;
  HitRule hitRule() const { return ignoring ? HitRule::ignore : HitRule::deferToChildren; }
  void describe(NodeDescription& d) const;
};

// The render elements under `position`, innermost first (empty when nothing is hit).
std::vector<RenderElement*> hitTest(RenderElement& root, Offset position);

}  // namespace plannora::ui
