/*
 * Publishes what each input widget reacts to as attributes, styles and properties of its described
 * node, and finds the render elements under a point. The hit test does not look at callbacks: it
 * asks each element for its hit rule, and the path it returns is where the choice of a gesture's
 * detector starts.
 */
#include "platform/ui/gesture_detector.h"

#include <algorithm>

#include "platform/ui/scrollable.h"

namespace plannora::ui {

void GestureDetector::describe(NodeDescription& d) const {
  d.childFills();
  if (handlesTap()) {
    d.attr("data-tap", "1");
    d.css("cursor", "pointer");
  }
  // A tap area is a button to assistive technology and the keyboard, named by what it shows
  // (a Semantics above it may give it another role and a name).
  if (onTap && !excludeFromSemantics) {
    d.attr("role", "button");
    d.attr("tabindex", "0");
  }
  if (handlesLongPress()) d.attr("data-longpress", "1");
  if (handlesDrag(Axis::horizontal) || handlesDrag(Axis::vertical) || handlesPan()) d.attr("data-drag", "1");
  std::string handles;
  if (handlesTap()) handles += "tap ";
  if (handlesLongPress()) handles += "longPress ";
  if (handlesDrag(Axis::horizontal)) handles += "hDrag ";
  if (handlesDrag(Axis::vertical)) handles += "vDrag ";
  if (handlesPan()) handles += "pan ";
  if (!handles.empty()) {
    // Each name was added with a trailing space, so one character goes: "tap hDrag " becomes "tap
    // hDrag".
    handles.pop_back();
    d.prop("gestures", handles);
  }
}

void AbsorbPointer::describe(NodeDescription& d) const {
  d.childFills();
  if (absorbing) d.attr("data-absorb", "1");
  d.prop("absorbing", absorbing ? "true" : "false");
}

void IgnorePointer::describe(NodeDescription& d) const {
  d.childFills();
  if (ignoring) d.css("pointer-events", "none");
  d.prop("ignoring", ignoring ? "true" : "false");
}

namespace {

// `origin` is the parent's top-left in the same coordinates as `p`. A node is pushed after its
// children, which gives the innermost-first order. The box is checked before the children, so a
// child sticking out of its parent is not hit there.
bool hitTestAt(RenderElement& node, Offset origin, Offset p, std::vector<RenderElement*>& path) {
  HitRule rule = node.hitRule();
  if (rule == HitRule::ignore) return false;
  Offset at = origin + node.offset();
  Rect box{at.dx, at.dy, node.layoutSize().width, node.layoutSize().height};
  if (!box.contains(p)) return false;
  if (rule == HitRule::absorb) {
    // The veil reports a hit without visiting its children, so its ancestors still join the path.
    path.push_back(&node);
    return true;
  }
  bool hit = false;
  auto children = node.renderChildren();
  // Pinned headers of a scroll view paint over the content that scrolls under them.
  if (node.widget().is<Viewport>())
    std::stable_partition(children.begin(), children.end(), [](RenderElement* c) { return !c->widget().is<PinnedBox>(); });
  // Later children paint on top, hence the backward walk that stops at the first hit.
  for (auto it = children.rbegin(); it != children.rend() && !hit; ++it) hit = hitTestAt(**it, at, p, path);
  if (!hit && rule == HitRule::self) hit = true;
  if (hit) path.push_back(&node);
  return hit;
}

}  // namespace

std::vector<RenderElement*> hitTest(RenderElement& root, Offset position) {
  std::vector<RenderElement*> path;
  Offset origin{};
  // Offsets are relative to the parent, so a root that has one starts from its corner.
  if (RenderElement* parent = root.renderParent()) origin = parent->rect().topLeft();
  hitTestAt(root, origin, position, path);
  return path;
}

}  // namespace plannora::ui
