#include "platform/ui/render_element.h"

#include <vector>

#include "platform/ui/accessible_name.h"
#include "platform/ui/build_owner.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/render_changes.h"
#include "platform/ui/semantics.h"

namespace plannora::ui {
namespace {

// The render elements whose subtrees are being unmounted, outermost first, each with its place
// on screen: a child's place is its parent's and its own offset, so a long list leaving the
// screen costs one walk to the root, not one per primitive.
struct Leaving {
  const RenderElement* element;
  Offset origin;
};
thread_local std::vector<Leaving> leaving;

}  // namespace

void RenderElement::update(const Widget& newWidget) {
  Element::update(newWidget);
  forceRebuild();
  // The children's descriptions carry what this configuration imposes on them.
  if (ops_->describeChild)
    for (RenderElement* c : renderChildren()) render_changes::markOwnChange(*c);  // this one is marked already
}

void RenderElement::performRebuild() {
  owner().countBuild();
  render_changes::markChanged(*this);
  scratch_.clear();
  ops_->collectChildren(widget_.config(), scratch_);
  updateChildren(children_, scratch_);
  scratch_.clear();
}

void RenderElement::unmount() {
  // The parent loses a child from what it shows.
  RenderElement* parent = renderParent();
  if (parent) render_changes::markChanged(*parent);
  const Offset origin = !leaving.empty() && leaving.back().element == parent && parent != nullptr
                            ? leaving.back().origin + offset_
                            : rect().topLeft();
  leaving.push_back({this, origin});
  struct Left {
    ~Left() { leaving.pop_back(); }
  } left;
  for (auto& c : children_) c->unmount();
  children_.clear();
  render_changes::forget(*this, {origin.dx, origin.dy, size_.width, size_.height});
  Element::unmount();
}

void RenderElement::visitChildren(const std::function<void(Element&)>& visit) const {
  for (const auto& c : children_) visit(*c);
}

std::vector<RenderElement*> RenderElement::renderChildren() const {
  std::vector<RenderElement*> out;
  out.reserve(children_.size());
  for (const auto& c : children_)
    if (RenderElement* r = c->renderElement()) out.push_back(r);
  return out;
}

RenderElement* RenderElement::renderParent() const {
  for (Element* p = parent(); p != nullptr; p = p->parent())
    if (RenderElement* r = p->asRenderElement()) return r;
  return nullptr;
}

Size RenderElement::layout(const BoxConstraints& constraints) {
  RenderRecord& record = render_changes::record(*this);
  offset_ = {};  // the parent places it (again) after this
  // The same constraints and no change below since the last layout: its size and the places
  // of everything below stand (layouts depend on nothing else; what reads live state, a
  // scroll offset or a running size animation, reports its changes).
  if (record.laidOutAt != 0 && record.changedAt <= record.laidOutAt && constraints == constraints_) return size_;
  // Changes made from here on carry a later stamp than this.
  record.laidOutAt = render_changes::stamp() - 1;
  constraints_ = constraints;
  size_ = constraints.constrain(ops_->layout(widget_.config(), *this, constraints));
  return size_;
}

namespace {

// Takes back a declaration that the box fills its container along one axis.
void dropFull(NodeDescription& out, std::string_view axis) {
  std::erase_if(out.style, [&](const auto& d) { return d.first == axis && d.second == "100%"; });
}

}  // namespace

// What a Semantics says is said by the element it wraps. Between the two there may be wrappers
// that draw a control (a padded, decorated box around a tap area) and further Semantics: the
// first tap area down a chain of only children speaks for all of them (the outer first, the inner
// overriding); with no tap area there, the element right under the Semantics does.
namespace {

bool isTapControl(const RenderElement& e) {
  const auto* g = e.widget().as<GestureDetector>();
  return g && g->onTap && !g->excludeFromSemantics;
}

bool tapControlBelow(const RenderElement& e) {
  for (const RenderElement* c = &e;;) {
    if (isTapControl(*c)) return true;
    const auto children = c->renderChildren();
    if (children.size() != 1) return false;
    c = children.front();
  }
}

// The Semantics above `speaker` up to the next branch or control, innermost first.
std::vector<const Semantics*> semanticsAbove(const RenderElement& speaker) {
  std::vector<const Semantics*> chain;
  for (const RenderElement* p = speaker.renderParent(); p != nullptr; p = p->renderParent()) {
    if (const auto* s = p->widget().as<Semantics>()) {
      chain.push_back(s);
      continue;
    }
    if (p->renderChildren().size() != 1 || isTapControl(*p)) break;
  }
  return chain;
}

bool insideTapControl(const RenderElement& e) {
  for (const RenderElement* p = e.renderParent(); p != nullptr; p = p->renderParent())
    if (isTapControl(*p)) return true;
  return false;
}

// A control that cannot be operated, drawn inside a tap area (a button face without an action
// of its own under a menu's opener), is only part of what the tap area shows: the outer control
// speaks for both, so nothing nests a second, dead control inside it.
void dropDeadControlInside(NodeDescription& out) {
  const std::string* disabled = out.attrValue("aria-disabled");
  if (!disabled || *disabled != "true" || !out.attrValue("role")) return;
  for (const char* name : {"role", "aria-disabled", "aria-label", "aria-pressed", "aria-checked", "aria-selected", "tabindex"})
    out.dropAttr(name);
}

bool isControlRole(SemanticsRole role) {
  return role == SemanticsRole::button || role == SemanticsRole::link || role == SemanticsRole::toggle ||
         role == SemanticsRole::checkbox || role == SemanticsRole::tab || role == SemanticsRole::option ||
         role == SemanticsRole::slider || role == SemanticsRole::textField;
}

bool nonEmptyAttr(const NodeDescription& d, std::string_view name) {
  const std::string* v = d.attrValue(name);
  return v && !v->empty();
}

// What a tap area holds: something that names it (text, a label, a picture's text), and whether
// another control the keyboard reaches lies inside it.
struct TapAreaContent {
  bool named = false;
  bool holdsControl = false;
};

// `labelled`: a Semantics label lies between the tap area and `e` (a tap area found below is
// then taken as named: it may be the one that label names).
void scanTapArea(const RenderElement& e, bool labelled, TapAreaContent& found) {
  for (const RenderElement* c : e.renderChildren()) {
    if (found.holdsControl) return;
    bool below = labelled;
    if (const auto* s = c->widget().as<Semantics>()) {
      if (!s->label.empty()) found.named = below = true;
      // A control face of its own (no tap area under it to speak for it) that can be operated.
      if (isControlRole(s->role) && (!s->enabled || *s->enabled) && !tapControlBelow(*c)) {
        found.holdsControl = true;
        return;
      }
      if (s->excludeSemantics) continue;  // what it holds is not read
    } else if (isTapControl(*c)) {
      // A tap area inside: a control when it would be one on its own (one walk of what it
      // holds answers both), else what it shows still names the area around it.
      TapAreaContent inner;
      scanTapArea(*c, false, inner);
      if (inner.holdsControl || inner.named || labelled) {
        found.holdsControl = true;
        return;
      }
      continue;
    } else {
      NodeDescription d;
      d.wantsProperties = false;
      c->describeOwn(d);
      if (d.tag == "input" || d.tag == "textarea" || d.attrValue("tabindex")) {
        found.holdsControl = true;
        return;
      }
      const std::string* hidden = d.attrValue("aria-hidden");
      if (hidden && *hidden == "true") continue;
      if (!d.text.empty() || nonEmptyAttr(d, "aria-label") || nonEmptyAttr(d, "alt")) found.named = true;
    }
    scanTapArea(*c, below, found);
  }
}

// A tap area is a control of its own when it holds no other control and, as a plain button,
// something names it: a page-wide area that closes the keyboard, or one around a form, is only
// where taps land. A switch or check box says its state, so it stays one even unnamed.
bool tapAreaIsControl(const RenderElement& area, const NodeDescription& out) {
  TapAreaContent found{.named = nonEmptyAttr(out, "aria-label")};
  scanTapArea(area, false, found);
  const std::string* role = out.attrValue("role");
  const bool plainButton = !role || *role == "button";
  return !found.holdsControl && (found.named || !plainButton);
}

// A tap area that is no control keeps its taps (the page still sends them) but says nothing:
// no role, no focus, no state; a name given to it stays, on a group.
void dropTapAreaRole(NodeDescription& out) {
  for (const char* name : {"role", "tabindex", "aria-pressed", "aria-checked", "aria-selected", "aria-disabled"})
    out.dropAttr(name);
  if (nonEmptyAttr(out, "aria-label")) out.setAttr("role", "group");
}

}  // namespace

void RenderElement::describe(NodeDescription& out) const {
  ops_->describe(widget_.config(), out);
  RenderElement* parent = renderParent();
  const bool underSemantics = parent && parent->widget_.is<Semantics>();
  if (parent && parent->ops_->describeChild && !underSemantics)
    parent->ops_->describeChild(parent->widget_.config(), out);
  const bool speaks = !widget_.is<Semantics>() &&
                      (isTapControl(*this) || (underSemantics && !tapControlBelow(*this)));
  if (speaks) {
    const auto chain = semanticsAbove(*this);
    for (auto s = chain.rbegin(); s != chain.rend(); ++s) (*s)->describeChild(out);
    if (!isTapControl(*this) && insideTapControl(*this)) dropDeadControlInside(out);
    if (isTapControl(*this) && !tapAreaIsControl(*this, out)) dropTapAreaRole(out);
  }
  // A picture that is itself the control (an info mark a finger taps) is no decoration: what
  // takes the focus is never hidden from assistive technology.
  if (const std::string* hidden = out.attrValue("aria-hidden"); hidden && *hidden == "true" && out.attrValue("tabindex"))
    out.dropAttr("aria-hidden");
  // A label given to a control never hides what the control shows.
  accessible_name::includeShownText(*this, out);
  // The page sizes a box as the layout did: along an axis the layout left open (a column's
  // child, a scroll view's content) the box is as long as its content. "100%" there would make
  // the browser stretch it to whatever box holds it, pushing what follows off its tappable place.
  if (render_changes::record(*this).laidOutAt == 0) return;
  if (!constraints_.hasBoundedHeight()) dropFull(out, "height");
  if (!constraints_.hasBoundedWidth()) dropFull(out, "width");
}

Rect RenderElement::rect() const {
  Offset o = offset_;
  for (RenderElement* p = renderParent(); p != nullptr; p = p->renderParent()) o = o + p->offset_;
  return {o.dx, o.dy, size_.width, size_.height};
}

Size detail::defaultLayout(RenderElement& self, const BoxConstraints& constraints) {
  Size size = constraints.smallest();
  for (RenderElement* child : self.renderChildren()) {
    Size s = child->layout(constraints);
    size = {std::max(size.width, s.width), std::max(size.height, s.height)};
  }
  return size;
}

std::unique_ptr<Element> detail::makeRenderElement(const Widget& w, const RenderOps* ops) {
  return std::make_unique<RenderElement>(w, ops);
}

}  // namespace plannora::ui
