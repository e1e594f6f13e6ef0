#include "platform/ui/scrollable.h"

#include <algorithm>

#include "platform/ui/binding.h"
#include "platform/ui/css.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/lazy_sliver_list.h"
#include "platform/ui/page_view.h"
#include "platform/ui/refresh_indicator.h"
#include "platform/ui/render_changes.h"
#include "platform/ui/scroll_end_inset.h"

namespace plannora::ui {

void ScrollableState::initState() {
  double initial = widget().controller ? widget().controller->initialScrollOffset() : 0;
  position_ = std::make_unique<ScrollPosition>(widget().axis, initial, [this] { positionChanged(); });
  attached_ = widget().controller;
  if (attached_) attached_->attach(position_.get());
}

void ScrollableState::didUpdateWidget(const Scrollable&) {
  if (attached_ != widget().controller) {
    if (attached_) attached_->detach(position_.get());
    attached_ = widget().controller;
    if (attached_) attached_->attach(position_.get());
  }
}

void ScrollableState::dispose() {
  if (attached_) attached_->detach(position_.get());
  attached_ = nullptr;
}

void ScrollableState::positionChanged() {
  // The viewport reads the offset at layout: a new frame is enough, no rebuild. Its HTML shows
  // the offset too, so it counts as changed for the renderer, which keeps unchanged subtrees.
  if (mounted()) {
    RenderElement* r = context().findRenderObject();
    // The viewport is what build() returns or the one child of the drag detector around it.
    for (int depth = 0; r != nullptr && !r->widget().is<Viewport>() && depth < 4; ++depth) {
      auto children = r->renderChildren();
      r = children.size() == 1 ? children.front() : nullptr;
    }
    if (r != nullptr && r->widget().is<Viewport>()) render_changes::markChanged(*r);
  }
  if (WidgetsBinding* b = WidgetsBinding::maybeInstance()) b->scheduleFrame();
  if (attached_) attached_->notifyListeners();
}

void ScrollableState::dragUpdate(double delta) {
  const ScrollPhysics physics = widget().physics;
  if (physics == ScrollPhysics::clamping && position_->hasContentDimensions() && position_->maxScrollExtent() <= 0)
    return;
  double overscroll = position_->applyUserOffset(delta);
  // Pulling down past the top: tell an enclosing refresh indicator.
  if (widget().axis == Axis::vertical && overscroll > 0 && position_->pixels() <= 0) {
    if (auto* refresh = context().findAncestorStateOfType<RefreshIndicatorState>()) {
      refresh->pulled(overscroll);
      pulling_ = true;
    }
  } else if (pulling_ && delta < 0) {
    if (auto* refresh = context().findAncestorStateOfType<RefreshIndicatorState>()) refresh->pulled(delta);
  }
}

void ScrollableState::dragEnd(double velocity) {
  if (pulling_) {
    pulling_ = false;
    if (auto* refresh = context().findAncestorStateOfType<RefreshIndicatorState>()) refresh->released();
  }
  if (widget().onDragEnd) {
    widget().onDragEnd(*position_, velocity);
    return;
  }
  // A fling coasts on: about a third of a second's worth of its speed.
  if (std::abs(velocity) > 50)
    position_->animateTo(position_->pixels() - velocity * 0.3, std::chrono::milliseconds(300), Curves::decelerate);
}

Widget ScrollableState::build(BuildContext& context) {
  const Scrollable& w = widget();
  Widget viewport = Viewport{
      .axis = w.axis, .position = position_.get(), .shrinkWrap = w.shrinkWrap, .maxExtent = w.maxExtent, .children = w.children};
  if (w.axis == Axis::vertical && !w.shrinkWrap) {
    if (const double room = ScrollEndInset::of(context); room > 0) {
      std::vector<Widget> children = w.children;
      children.push_back(SizedBox{.height = room});
      viewport = ScrollEndInset{
          .extent = 0,
          .child = Viewport{.axis = w.axis, .position = position_.get(), .children = std::move(children)}};
    }
  }
  if (w.physics == ScrollPhysics::never) return viewport;
  auto update = [this](const DragUpdateDetails& d) { dragUpdate(d.primaryDelta); };
  auto end = [this](const DragEndDetails& d) { dragEnd(d.primaryVelocity); };
  if (w.axis == Axis::vertical)
    return GestureDetector{.behavior = HitTestBehavior::opaque,
                           .onVerticalDragUpdate = update,
                           .onVerticalDragEnd = end,
                           .child = viewport};
  return GestureDetector{.behavior = HitTestBehavior::opaque,
                         .onHorizontalDragUpdate = update,
                         .onHorizontalDragEnd = end,
                         .child = viewport};
}

void Scrollable::ensureVisible(BuildContext& context, double alignment, Duration duration, Curve curve) {
  auto* scrollable = context.findAncestorStateOfType<ScrollableState>();
  if (!scrollable) return;
  RenderElement* target = context.findRenderObject();
  RenderElement* viewport = scrollable->context().findRenderObject();
  if (!target || !viewport) return;
  ScrollPosition& p = scrollable->position();
  Rect t = target->rect(), v = viewport->rect();
  bool vertical = p.axis() == Axis::vertical;
  double leading = vertical ? t.top - v.top : t.left - v.left;
  double extent = vertical ? t.height : t.width;
  double goal = p.pixels() + leading - alignment * (p.viewportDimension() - extent);
  if (duration.count() > 0) p.animateTo(goal, duration, curve);
  else p.jumpTo(goal);
}

void Viewport::describe(NodeDescription& d) const {
  d.css("display", "flex");
  d.css("flex-direction", axis == Axis::vertical ? "column" : "row");
  d.css(axis == Axis::vertical ? "overflow-y" : "overflow-x", "auto");
  d.css(axis == Axis::vertical ? "overflow-x" : "overflow-y", "hidden");
  d.css("scrollbar-width", "none");  // phones show no scroll bars
  if (!shrinkWrap) {
    d.css("width", "100%");
    d.css("height", "100%");
  } else if (maxExtent) {
    d.css(axis == Axis::vertical ? "max-height" : "max-width", css::px(*maxExtent));
  }
  d.attr("data-scroll", axis == Axis::vertical ? "y" : "x");
  d.attr("tabindex", "0");  // the keyboard scrolls it too, when nothing in it takes the focus
  if (position) {
    d.attr("data-scroll-offset", css::num(position->pixels()));
    d.prop("offset", css::num(position->pixels()));
    d.prop("maxExtent", css::num(position->maxScrollExtent()));
  }
}

Size Viewport::performLayout(RenderElement& self, const BoxConstraints& c) const {
  const bool vertical = axis == Axis::vertical;
  const double cross = vertical ? c.maxWidth : c.maxHeight;
  const double maxMain = std::min(vertical ? c.maxHeight : c.maxWidth, shrinkWrap && maxExtent ? *maxExtent : kInfinity);
  auto children = self.renderChildren();
  std::vector<double> starts(children.size());
  double extent = 0;
  double widest = 0;  // the children's largest size across the scroll direction
  // A lazily built list learns which part of it is in view before it is laid out.
  const bool windows = vertical && !shrinkWrap && std::isfinite(maxMain) && position != nullptr;
  const auto showWindow = [&](std::size_t i, double start) {
    if (const LazyListBox* lazy = children[i]->widget().as<LazyListBox>(); windows && lazy && lazy->state)
      lazy->state->showWindow(position->pixels() - start, maxMain);
  };
  const double pixelsBefore = position ? position->pixels() : 0;
  for (std::size_t i = 0; i < children.size(); ++i) {
    showWindow(i, extent);
    BoxConstraints cc = vertical ? BoxConstraints{cross, cross, 0, kInfinity} : BoxConstraints{0, kInfinity, cross, cross};
    if (!std::isfinite(cross)) cc = BoxConstraints{};
    if (children[i]->widget().is<PageSlot>() && std::isfinite(maxMain)) {
      // Pages are exactly as long as the viewport.
      if (vertical) cc.minHeight = cc.maxHeight = maxMain;
      else cc.minWidth = cc.maxWidth = maxMain;
    }
    Size s = children[i]->layout(cc);
    starts[i] = extent;
    extent += vertical ? s.height : s.width;
    widest = std::max(widest, vertical ? s.width : s.height);
  }
  double mainSize = shrinkWrap || !std::isfinite(maxMain) ? std::min(extent, maxMain) : maxMain;
  mainSize = vertical ? c.constrainHeight(mainSize) : c.constrainWidth(mainSize);
  if (position) position->applyViewportDimensions(mainSize, extent);
  // Content that shrank under the offset pulled it back: lazily built lists learn what is in
  // view now, and are built for it in this frame.
  if (position && position->pixels() != pixelsBefore)
    for (std::size_t i = 0; i < children.size(); ++i) showWindow(i, starts[i]);
  // Unbounded across the scroll direction (a sideways row in a column of a vertical list), the
  // viewport is as thick as its content, as the page draws it: infinite, it would push whatever
  // follows it out of reach.
  const double crossSize = std::isfinite(cross) ? (vertical ? c.constrainWidth(cross) : c.constrainHeight(cross))
                                                : (vertical ? c.constrainWidth(widest) : c.constrainHeight(widest));
  const double pixels = position ? position->pixels() : 0;
  double pinnedEdge = 0;
  for (std::size_t i = 0; i < children.size(); ++i) {
    double at = starts[i] - pixels;
    if (const PinnedBox* pin = children[i]->widget().as<PinnedBox>(); pin && pin->pinned && at < pinnedEdge) {
      // Stuck at the edge, shrunk by what has scrolled under it.
      double shrink = std::min(pin->maxExtent - pin->minExtent, pinnedEdge - at);
      double shown = pin->maxExtent - shrink;
      BoxConstraints cc = vertical ? BoxConstraints{crossSize, crossSize, shown, shown}
                                   : BoxConstraints{shown, shown, crossSize, crossSize};
      children[i]->layout(cc);
      at = pinnedEdge;
      pinnedEdge += shown;
    }
    children[i]->setOffset(vertical ? Offset{0, at} : Offset{at, 0});
  }
  return vertical ? Size{crossSize, mainSize} : Size{mainSize, crossSize};
}

void PinnedBox::describe(NodeDescription& d) const {
  d.childFills();
  if (pinned) {
    d.css("position", "sticky");
    d.css("top", "0");
    d.css("z-index", "2");
  }
  d.css("min-height", css::px(minExtent));
  d.css("height", css::px(maxExtent));
  d.css("flex-shrink", "0");
}

}  // namespace plannora::ui

namespace plannora::ui {

Size PinnedBox::performLayout(RenderElement& self, const BoxConstraints& c) const {
  // Full height unless the viewport squeezes it (stuck and shrinking).
  BoxConstraints inner = c.minHeight == c.maxHeight ? c : BoxConstraints{c.minWidth, c.maxWidth, maxExtent, maxExtent};
  return inner.constrain(layoutOnlyChild(self, inner));
}

}  // namespace plannora::ui
