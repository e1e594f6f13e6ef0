#include "platform/ui/gesture_binding.h"

#include <cmath>

#include "platform/core/clock.h"
#include "platform/ui/binding.h"

namespace plannora::ui {

namespace {
const GestureDetector& g(const Widget& w) { return *w.as<GestureDetector>(); }
}  // namespace

void GestureBinding::handlePointerEvent(const PointerEvent& e) {
  if (e.kind == PointerEvent::Kind::down) {
    down(e);
    return;
  }
  auto it = tracks_.find(e.pointer);
  if (it == tracks_.end()) return;
  switch (e.kind) {
    case PointerEvent::Kind::move: move(it->second, e); return;
    case PointerEvent::Kind::up: up(it->second, e); break;
    case PointerEvent::Kind::cancel: cancel(it->second, e); break;
    default: break;
  }
  tracks_.erase(e.pointer);
}

void GestureBinding::down(const PointerEvent& e) {
  RenderElement* root = binding_.rootRender();
  if (!root) return;
  tracks_.erase(e.pointer);
  Track& t = tracks_[e.pointer];
  t.down = t.last = e.position;
  t.downMicros = binding_.clock().nowMicros();
  for (RenderElement* node : hitTest(*root, e.position)) {
    if (node->widget().is<GestureDetector>()) {
      t.detectors.push_back(node->widget());
      t.boxes.push_back(node->rect());
    }
  }
  for (const Widget& d : t.detectors) {
    if (!t.tapTarget && g(d).handlesTap()) t.tapTarget = d;
    if (!t.longPressTarget && g(d).handlesLongPress()) t.longPressTarget = d;
  }
  for (const Widget& d : std::vector<Widget>(t.detectors))
    if (g(d).onPointerDown) g(d).onPointerDown(e);
  if (t.tapTarget && g(t.tapTarget).onTapDown) g(t.tapTarget).onTapDown({e.position, local(t, t.tapTarget, e.position)});
  if (t.longPressTarget) {
    int pointer = e.pointer;
    t.longPressTimer = Timer::once(
        kLongPressTimeout,
        [this, pointer] {
          auto it = tracks_.find(pointer);
          if (it == tracks_.end() || it->second.phase != Phase::possible) return;
          Track& tr = it->second;
          tr.phase = Phase::longPressed;
          if (tr.tapTarget && g(tr.tapTarget).onTapCancel) g(tr.tapTarget).onTapCancel();
          Widget target = tr.longPressTarget;
          if (g(target).onLongPressStart) g(target).onLongPressStart({tr.down, local(tr, target, tr.down)});
          if (g(target).onLongPress) g(target).onLongPress();
        },
        binding_.clock());
  }
}

Offset GestureBinding::local(const Track& t, const Widget& detector, Offset global) {
  for (std::size_t i = 0; i < t.detectors.size(); ++i)
    if (t.detectors[i].identical(detector)) return global - t.boxes[i].topLeft();
  return global;
}

void GestureBinding::startDrag(Track& t) {
  Offset d = t.last - t.down;
  Axis axis = std::abs(d.dx) > std::abs(d.dy) ? Axis::horizontal : Axis::vertical;
  for (const Widget& w : t.detectors) {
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
  if (t.tapTarget && g(t.tapTarget).onTapCancel) g(t.tapTarget).onTapCancel();
  if (!t.dragTarget) {
    t.phase = Phase::cancelled;
    return;
  }
  t.phase = Phase::dragging;
  const GestureDetector& det = g(t.dragTarget);
  DragStartDetails start{t.down, local(t, t.dragTarget, t.down)};
  if (t.pan) {
    if (det.onPanStart) det.onPanStart(start);
  } else if (t.dragAxis == Axis::horizontal) {
    if (det.onHorizontalDragStart) det.onHorizontalDragStart(start);
  } else if (det.onVerticalDragStart) {
    det.onVerticalDragStart(start);
  }
}

void GestureBinding::move(Track& t, const PointerEvent& e) {
  Offset previous = t.last;
  t.last = e.position;
  for (const Widget& d : std::vector<Widget>(t.detectors))
    if (g(d).onPointerMove) g(d).onPointerMove(e);
  if (t.phase == Phase::longPressed) {
    Widget target = t.longPressTarget;
    if (g(target).onLongPressMoveUpdate)
      g(target).onLongPressMoveUpdate({t.last - previous, 0, t.last, local(t, target, t.last)});
    return;
  }
  if (t.phase == Phase::possible) {
    Offset d = t.last - t.down;
    if (std::hypot(d.dx, d.dy) <= kTouchSlop) return;
    startDrag(t);
    previous = t.down;  // the first update carries the whole way from the touch-down point
  }
  if (t.phase != Phase::dragging) return;
  Widget target = t.dragTarget;
  const GestureDetector& det = g(target);
  Offset delta = t.last - previous;
  Offset at = local(t, target, t.last);
  if (t.pan) {
    if (det.onPanUpdate) det.onPanUpdate({delta, 0, t.last, at});
  } else if (t.dragAxis == Axis::horizontal) {
    if (det.onHorizontalDragUpdate) det.onHorizontalDragUpdate({{delta.dx, 0}, delta.dx, t.last, at});
  } else if (det.onVerticalDragUpdate) {
    det.onVerticalDragUpdate({{0, delta.dy}, delta.dy, t.last, at});
  }
}

void GestureBinding::up(Track& t, const PointerEvent& e) {
  t.longPressTimer.cancel();
  for (const Widget& d : std::vector<Widget>(t.detectors))
    if (g(d).onPointerUp) g(d).onPointerUp(e);
  if (t.phase == Phase::possible) {
    if (t.tapTarget) {
      Widget target = t.tapTarget;
      if (g(target).onTapUp) g(target).onTapUp({e.position, local(t, target, e.position)});
      if (g(target).onTap) g(target).onTap();
    }
  } else if (t.phase == Phase::longPressed) {
    if (g(t.longPressTarget).onLongPressEnd) g(t.longPressTarget).onLongPressEnd();
  } else if (t.phase == Phase::dragging) {
    Offset v;
    if (e.velocity) {
      v = *e.velocity;
    } else {
      double seconds = static_cast<double>(binding_.clock().nowMicros() - t.downMicros) / 1e6;
      Offset d = t.last - t.down;
      if (seconds > 0) v = {d.dx / seconds, d.dy / seconds};
    }
    Widget target = t.dragTarget;
    const GestureDetector& det = g(target);
    if (t.pan) {
      if (det.onPanEnd) det.onPanEnd({v, 0});
    } else if (t.dragAxis == Axis::horizontal) {
      if (det.onHorizontalDragEnd) det.onHorizontalDragEnd({{v.dx, 0}, v.dx});
    } else if (det.onVerticalDragEnd) {
      det.onVerticalDragEnd({{0, v.dy}, v.dy});
    }
  }
}

void GestureBinding::cancel(Track& t, const PointerEvent& e) {
  t.longPressTimer.cancel();
  for (const Widget& d : std::vector<Widget>(t.detectors))
    if (g(d).onPointerCancel) g(d).onPointerCancel(e);
  if (t.phase == Phase::possible && t.tapTarget && g(t.tapTarget).onTapCancel) g(t.tapTarget).onTapCancel();
  if (t.phase == Phase::dragging) {
    const GestureDetector& det = g(t.dragTarget);
    if (t.pan && det.onPanEnd) det.onPanEnd({});
    else if (!t.pan && t.dragAxis == Axis::horizontal && det.onHorizontalDragEnd) det.onHorizontalDragEnd({});
    else if (!t.pan && t.dragAxis == Axis::vertical && det.onVerticalDragEnd) det.onVerticalDragEnd({});
  }
}

}  // namespace plannora::ui
