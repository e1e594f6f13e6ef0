/*
 * Turns raw pointer events into taps, long presses, drags and pans on the gesture detectors under
 * the touch. A down event opens a track for its pointer id and records the detectors on the hit
 * path; moves, a timer and the final up or cancel then take that track from possible to
 * longPressed, dragging or cancelled. Because callbacks can rebuild the tree, a detector is
 * checked with alive() before it is called. Up and cancel close the track.
 */
#include "platform/ui/gesture_binding.h"

#include <cmath>

#include "platform/core/clock.h"
#include "platform/ui/binding.h"

namespace plannora::ui {

namespace {
// Configuration reads made while choosing targets (callbacks are not called through this).
const GestureDetector& g(const Widget& w) { return *w.as<GestureDetector>(); }
}  // namespace

// Gives null for an empty widget, for one not recorded in this track, and for one whose life token
// has expired. Callers ask again after each callback, as that callback may have removed the
// detector.
const GestureDetector* GestureBinding::alive(const Track& t, const Widget& detector) {
  if (!detector) return nullptr;
  for (std::size_t i = 0; i < t.detectors.size(); ++i)
    if (t.detectors[i].identical(detector)) return t.lives[i].expired() ? nullptr : detector.as<GestureDetector>();
  return nullptr;
}

void GestureBinding::handlePointerEvent(const PointerEvent& e) {
  if (e.kind == PointerEvent::Kind::down) {
    RenderElement* root = binding_.rootRender();
    if (root) down(e, hitTest(*root, e.position));
    return;
  }
  auto it = tracks_.find(e.pointer);
  // A pointer without a recorded down, for instance one that began while there was no root, is
  // ignored.
  if (it == tracks_.end()) return;
  switch (e.kind) {
    case PointerEvent::Kind::move: move(it->second, e); return;
    case PointerEvent::Kind::up: up(it->second, e); break;
    case PointerEvent::Kind::cancel: cancel(it->second, e); break;
    default: break;
  }
  // Erases by id rather than through the iterator, which may no longer be valid after the
  // callbacks have run.
  tracks_.erase(e.pointer);
}

void GestureBinding::handlePointerDown(const PointerEvent& e, const std::vector<RenderElement*>& path) {
  if (e.kind == PointerEvent::Kind::down) down(e, path);
}

void GestureBinding::down(const PointerEvent& e, const std::vector<RenderElement*>& path) {
  // A repeated down for the same pointer starts from a fresh track instead of adding to the old
  // detector lists.
  tracks_.erase(e.pointer);
  Track& t = tracks_[e.pointer];
  t.down = t.last = e.position;
  t.downMicros = binding_.clock().nowMicros();
  for (RenderElement* node : path) {
    if (node->widget().is<GestureDetector>()) {
      // The three lists grow together, so one index addresses a detector, its box and its life
      // token. The box is the one at touch-down and isn't refreshed later.
      t.detectors.push_back(node->widget());
      t.boxes.push_back(node->rect());
      t.lives.push_back(node->lifeToken());
    }
  }
  // The first detector in path order that handles a gesture becomes its target, and tap and long
  // press may have different targets.
  for (const Widget& d : t.detectors) {
    if (!t.tapTarget && g(d).handlesTap()) t.tapTarget = d;
    if (!t.longPressTarget && g(d).handlesLongPress()) t.longPressTarget = d;
  }
  for (const Widget& d : std::vector<Widget>(t.detectors))
    if (const GestureDetector* det = alive(t, d); det && det->onPointerDown) det->onPointerDown(e);
  if (const GestureDetector* d = alive(t, t.tapTarget); d && d->onTapDown)
    d->onTapDown({e.position, local(t, t.tapTarget, e.position)});
  if (t.longPressTarget) {
    // The timer captures the id, not the track, because the track may be gone by the time it
    // fires; the callback looks it up again.
    int pointer = e.pointer;
    t.longPressTimer = Timer::once(
        kLongPressTimeout,
        [this, pointer] {
          auto it = tracks_.find(pointer);
          if (it == tracks_.end() || it->second.phase != Phase::possible) return;
          Track& tr = it->second;
          // Set before the callbacks, so that later events count as part of a long press and the
          // release no longer produces a tap.
          tr.phase = Phase::longPressed;
          if (const GestureDetector* d = alive(tr, tr.tapTarget); d && d->onTapCancel) d->onTapCancel();
          Widget target = tr.longPressTarget;
          if (const GestureDetector* d = alive(tr, target); d && d->onLongPressStart)
            d->onLongPressStart({tr.down, local(tr, target, tr.down)});
          if (const GestureDetector* d = alive(tr, target); d && d->onLongPress) d->onLongPress();
        },
        binding_.clock());
  }
}

// Subtracts the corner of the box recorded at touch-down: with a box at (20, 40), the global point
// (50, 60) becomes (30, 20). For an unrecorded detector the global point is returned unchanged.
Offset GestureBinding::local(const Track& t, const Widget& detector, Offset global) {
  for (std::size_t i = 0; i < t.detectors.size(); ++i)
    if (t.detectors[i].identical(detector)) return global - t.boxes[i].topLeft();
  return global;
}

void GestureBinding::startDrag(Track& t) {
  Offset d = t.last - t.down;
  // The larger movement decides the axis, and a tie goes to vertical: (20, 5) is horizontal, (10,
  // 10) is vertical.
  Axis axis = std::abs(d.dx) > std::abs(d.dy) ? Axis::horizontal : Axis::vertical;
  for (const Widget& w : t.detectors) {
    // Within one detector an axis drag is preferred to a pan, but a pan on an earlier detector
    // beats an axis drag on a later one.
    if (g(w).handlesDrag(axis)) {
      t.dragTarget = w;
      t.dragAxis = axis;
      t.pan = false;
      break;
    }
    if (g(w).handlesPan()) {
      t.dragTarget = w;
      t.pan = true;
      break;
    }
  }
  t.longPressTimer.cancel();
  if (const GestureDetector* d = alive(t, t.tapTarget); d && d->onTapCancel) d->onTapCancel();
  if (!t.dragTarget) {
    // Nobody wants the drag, and the tap is already lost. From here on only the raw pointer
    // callbacks still run for this touch.
    t.phase = Phase::cancelled;
    return;
  }
  t.phase = Phase::dragging;
  const GestureDetector* det = alive(t, t.dragTarget);
  if (!det) return;
  // Reports the touch-down point, not the point where the slop was exceeded.
  DragStartDetails start{t.down, local(t, t.dragTarget, t.down)};
  if (t.pan) {
    if (det->onPanStart) det->onPanStart(start);
  } else if (t.dragAxis == Axis::horizontal) {
    if (det->onHorizontalDragStart) det->onHorizontalDragStart(start);
  } else if (det->onVerticalDragStart) {
    det->onVerticalDragStart(start);
  }
}

void GestureBinding::move(Track& t, const PointerEvent& e) {
  Offset previous = t.last;
  t.last = e.position;
  for (const Widget& d : std::vector<Widget>(t.detectors))
    if (const GestureDetector* det = alive(t, d); det && det->onPointerMove) det->onPointerMove(e);
  if (t.phase == Phase::longPressed) {
    Widget target = t.longPressTarget;
    if (const GestureDetector* d = alive(t, target); d && d->onLongPressMoveUpdate)
      d->onLongPressMoveUpdate({t.last - previous, 0, t.last, local(t, target, t.last)});
    return;
  }
  if (t.phase == Phase::possible) {
    Offset d = t.last - t.down;
    // Movement up to and including the slop still counts as a possible tap, so a slightly unsteady
    // finger doesn't start a drag.
    if (std::hypot(d.dx, d.dy) <= kTouchSlop) return;
    startDrag(t);
    previous = t.down;  // the first update carries the whole way from the touch-down point
  }
  if (t.phase != Phase::dragging) return;
  Widget target = t.dragTarget;
  const GestureDetector* det = alive(t, target);
  if (!det) return;
  Offset delta = t.last - previous;
  Offset at = local(t, target, t.last);
  if (t.pan) {
    if (det->onPanUpdate) det->onPanUpdate({delta, 0, t.last, at});
  } else if (t.dragAxis == Axis::horizontal) {
    // Only the part along the drag axis is passed on: a movement of (8, 3) arrives as the delta
    // (8, 0) with primary value 8.
    if (det->onHorizontalDragUpdate) det->onHorizontalDragUpdate({{delta.dx, 0}, delta.dx, t.last, at});
  } else if (det->onVerticalDragUpdate) {
    det->onVerticalDragUpdate({{0, delta.dy}, delta.dy, t.last, at});
  }
}

void GestureBinding::up(Track& t, const PointerEvent& e) {
  t.longPressTimer.cancel();
  for (const Widget& d : std::vector<Widget>(t.detectors))
    if (const GestureDetector* det = alive(t, d); det && det->onPointerUp) det->onPointerUp(e);
  if (t.phase == Phase::possible) {
    Widget target = t.tapTarget;
    if (const GestureDetector* d = alive(t, target); d && d->onTapUp) d->onTapUp({e.position, local(t, target, e.position)});
    // onTapUp may have removed the detector: look again.
    if (const GestureDetector* d = alive(t, target); d && d->onTap) d->onTap();
  } else if (t.phase == Phase::longPressed) {
    if (const GestureDetector* d = alive(t, t.longPressTarget); d && d->onLongPressEnd) d->onLongPressEnd();
  } else if (t.phase == Phase::dragging) {
    Offset v;
    if (e.velocity) {
      v = *e.velocity;
    } else {
      // Without a measured velocity, the average from touch-down to the last recorded position is
      // used: 100 units in 0.2 s gives 500 per second. If no time has passed, the velocity stays
      // zero and the division is skipped.
      double seconds = static_cast<double>(binding_.clock().nowMicros() - t.downMicros) / 1e6;
      Offset d = t.last - t.down;
      if (seconds > 0) v = {d.dx / seconds, d.dy / seconds};
    }
    const GestureDetector* det = alive(t, t.dragTarget);
    if (!det) return;
    if (t.pan) {
      if (det->onPanEnd) det->onPanEnd({v, 0});
    } else if (t.dragAxis == Axis::horizontal) {
      if (det->onHorizontalDragEnd) det->onHorizontalDragEnd({{v.dx, 0}, v.dx});
    } else if (det->onVerticalDragEnd) {
      det->onVerticalDragEnd({{0, v.dy}, v.dy});
    }
  }
}

void GestureBinding::cancel(Track& t, const PointerEvent& e) {
  t.longPressTimer.cancel();
  for (const Widget& d : std::vector<Widget>(t.detectors))
    if (const GestureDetector* det = alive(t, d); det && det->onPointerCancel) det->onPointerCancel(e);
  // A tap that was still possible is withdrawn. In the longPressed and dragging phases onTapCancel
  // has already been sent.
  if (t.phase == Phase::possible)
    if (const GestureDetector* d = alive(t, t.tapTarget); d && d->onTapCancel) d->onTapCancel();
  if (t.phase == Phase::dragging) {
    const GestureDetector* det = alive(t, t.dragTarget);
    if (!det) return;
    // A cancelled drag ends with default details instead of a computed velocity. The branches
    // below test !t.pan again because a pan without onPanEnd falls through to them.
    if (t.pan && det->onPanEnd) det->onPanEnd({});
    else if (!t.pan && t.dragAxis == Axis::horizontal && det->onHorizontalDragEnd) det->onHorizontalDragEnd({});
    else if (!t.pan && t.dragAxis == Axis::vertical && det->onVerticalDragEnd) det->onVerticalDragEnd({});
  }
}

}  // namespace plannora::ui
