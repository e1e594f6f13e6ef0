/*
 * Keeps a list of entries whose last one is the current child and draws them together in a stack.
 * A widget update either swaps the child inside that last entry or marks it leaving, reverses its
 * controller and appends a new entry that runs forward. Each controller reports its ticks through
 * setState, and build turns its value into a transition around the child. The callback of the
 * reverse run erases the entry.
 */
#include "platform/ui/animated_switcher.h"

#include <algorithm>

#include "platform/ui/gesture_detector.h"
#include "platform/ui/paint_effects.h"
#include "platform/ui/stack.h"

namespace plannora::ui {

namespace {

// One switched child in the switcher's stack. Keyed by its entry, so each child keeps its
// element (and state) while others come and go, whatever its transition builds around it.
struct SwitcherSlot {
  Key key;
  Widget child;
  Widget build(BuildContext&) const { return child; }
};

}  // namespace

Widget AnimatedSwitcher::fadeTransition(const Widget& child, double t) {
  return Opacity{.opacity = std::clamp(t, 0.0, 1.0), .child = child};
}

SwitcherTransitionBuilder AnimatedSwitcher::slideAndFade(Offset from) {
  return [from](const Widget& child, double t) -> Widget {
    // The offset is not clamped as the opacity is, so a curve that overshoots carries the child
    // past its place: from.dy -0.3 at t 1.1 gives +0.03.
    return FractionalTranslation{.translation = {from.dx * (1 - t), from.dy * (1 - t)},
                                 .child = Opacity{.opacity = std::clamp(t, 0.0, 1.0), .child = child}};
  };
}

void AnimatedSwitcherState::initState() { add(widget().child, false); }

void AnimatedSwitcherState::add(Widget child, bool animate) {
  auto e = std::make_unique<Entry>();
  e->child = std::move(child);
  e->serial = serial_++;
  // A child that is not animated starts at the upper end, so it is fully shown from its first
  // build.
  e->controller = std::make_unique<AnimationController>(widget().duration, animate ? 0.0 : 1.0);
  e->controller->addListener([this] { setState(); });
  if (animate) e->controller->forward();
  entries_.push_back(std::move(e));
}

void AnimatedSwitcherState::didUpdateWidget(const AnimatedSwitcher&) {
  Entry* current = entries_.empty() ? nullptr : entries_.back().get();
  // An empty child on either side counts as a switch, since canUpdate needs two widgets to
  // compare.
  if (current && !current->leaving && current->child && widget().child &&
      Widget::canUpdate(current->child, widget().child)) {
    current->child = widget().child;
    return;
  }
  if (current && !current->leaving) {
    current->leaving = true;
    int serial = current->serial;
    current->controller->setDuration(widget().duration);
    // Runs from the present value, so a child interrupted at 0.5 leaves in half the duration. With
    // nothing left to run the callback fires before reverse() returns and frees the entry, so
    // `current` must not be used after this. The serial finds the entry even when others have been
    // erased meanwhile.
    current->controller->reverse([this, serial] {
      std::erase_if(entries_, [serial](const std::unique_ptr<Entry>& e) { return e->serial == serial; });
      if (mounted()) setState();
    });
  }
  add(widget().child, true);
}

void AnimatedSwitcherState::dispose() { entries_.clear(); }

Widget AnimatedSwitcherState::build(BuildContext&) {
  const AnimatedSwitcher& w = widget();
  std::vector<Widget> layers;
  for (const auto& e : entries_) {
    // An empty child still holds an entry, so whatever replaces it is run in, but it adds no
    // layer.
    if (!e->child) continue;
    double value = e->controller->value();
    // The ends are exact whatever the curve, so a settled child is fully in or out.
    double t = value <= 0 || value >= 1 ? value
               : e->leaving             ? w.switchOutCurve.transform(value)
                                        : w.switchInCurve.transform(value);
    // The wrapper is there in both states and only its flag changes, so the child keeps its
    // element when it starts to leave.
    Widget child = IgnorePointer{.ignoring = e->leaving, .child = e->child};
    layers.push_back(SwitcherSlot{.key = ValueKey(e->serial),
                                  .child = w.transitionBuilder ? w.transitionBuilder(child, t)
                                                               : AnimatedSwitcher::fadeTransition(child, t)});
  }
  return Stack{.alignment = Alignment::center(), .children = std::move(layers)};
}

}  // namespace plannora::ui
