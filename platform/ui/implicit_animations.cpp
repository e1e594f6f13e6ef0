/*
 * Turns target values into animated numbers and builds plain widgets from them. A state hands its
 * targets to an ImplicitAnimator as a flat list of doubles; the animator blends the start list
 * into the end list, and its ticks call setState, so build reads the current numbers back by
 * index. The order in targets() and the indices in build() must therefore agree. init has to run
 * before retarget, because it creates the controller that retarget restarts. The transitions at
 * the end keep no state and follow a controller passed in by the caller.
 */
#include "platform/ui/implicit_animations.h"

#include <numbers>

#include "platform/ui/container.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/listenable_builder.h"
#include "platform/ui/paint_effects.h"
#include "platform/ui/stack.h"

namespace plannora::ui {

void ImplicitAnimator::init(Duration duration, std::vector<double> targets, std::function<void()> onTick) {
  begin_ = targets;
  end_ = std::move(targets);
  // Starting at 1.0 with equal begin and end lists makes the first build show the targets at rest.
  controller_ = std::make_unique<AnimationController>(duration, 1.0);
  controller_->addListener(std::move(onTick));
}

void ImplicitAnimator::retarget(Duration duration, const Curve& curve, std::vector<double> targets,
                                std::function<void()> onEnd) {
  // A rebuild with equal targets leaves a running animation alone; a new duration, curve or onEnd
  // is then not taken up either.
  if (targets == end_) return;
  std::vector<double> now(targets.size());
  // Sampled before any member changes, since value() reads the old lists, curve and controller.
  // Turned back halfway through a linear run from 0 to 1, the new run starts at 0.5. An entry with
  // no predecessor starts at its target.
  for (std::size_t i = 0; i < targets.size(); ++i) now[i] = i < end_.size() ? value(i) : targets[i];
  begin_ = std::move(now);
  end_ = std::move(targets);
  curve_ = curve;
  controller_->setDuration(duration);
  controller_->forward(std::move(onEnd), 0.0);
}

double ImplicitAnimator::value(std::size_t i) const {
  // Gives 0 before init, after dispose and for an index past the list.
  if (!controller_ || i >= end_.size()) return 0;
  double t = curve_.transform(controller_->value());
  return lerp(begin_[i], end_[i], t);
}

Widget AnimatedOpacityState::build(BuildContext&) { return Opacity{.opacity = v(0), .child = widget().child}; }

Widget AnimatedAlignState::build(BuildContext&) {
  return Align{.alignment = {v(0), v(1)}, .child = widget().child};
}

Widget AnimatedSlideState::build(BuildContext&) {
  return FractionalTranslation{.translation = {v(0), v(1)}, .child = widget().child};
}

Widget AnimatedRotationState::build(BuildContext&) {
  // Turns to radians: 0.25 turns gives half of pi.
  return Transform{.rotation = v(0) * 2 * std::numbers::pi, .child = widget().child};
}

Widget AnimatedScaleState::build(BuildContext&) { return Transform{.scale = v(0), .child = widget().child}; }

// Slots: 0 width, 1 height, 2 to 5 alpha, red, green and blue, 6 to 9 the padding from left to
// bottom. The -1 of an absent size only keeps the slots fixed; build() leaves that size unset.
std::vector<double> AnimatedContainerState::targets(const AnimatedContainer& w) const {
  Color c = w.color.value_or(w.decoration && w.decoration->color ? *w.decoration->color : Colors::transparent);
  return {w.width.value_or(-1), w.height.value_or(-1), static_cast<double>(c.alpha()), static_cast<double>(c.red()),
          static_cast<double>(c.green()), static_cast<double>(c.blue()), w.padding.left, w.padding.top,
          w.padding.right, w.padding.bottom};
}

Widget AnimatedContainerState::build(BuildContext&) {
  const AnimatedContainer& w = widget();
  // Colour channels travel as doubles and are rounded to the nearest integer: 127.6 becomes 128,
  // where a plain cast would give 127.
  auto channel = [&](std::size_t i) { return static_cast<int>(std::lround(v(i))); };
  Color c = Color::fromARGB(channel(2), channel(3), channel(4), channel(5));
  std::optional<BoxDecoration> decoration = w.decoration;
  std::optional<Color> color;
  // With a decoration, the animated colour goes inside it and the Container's own colour stays
  // empty. A decoration without a colour stays without one.
  if (decoration) decoration->color = w.decoration->color ? std::optional<Color>(c) : std::nullopt;
  else if (w.color) color = c;
  return Container{.alignment = w.alignment,
                   .padding = {v(6), v(7), v(8), v(9)},
                   .color = color,
                   .decoration = decoration,
                   .width = w.width ? std::optional<double>(v(0)) : std::nullopt,
                   .height = w.height ? std::optional<double>(v(1)) : std::nullopt,
                   .margin = w.margin,
                   .child = w.child};
}

Widget AnimatedCrossFadeState::build(BuildContext&) {
  double t = v(0);
  const AnimatedCrossFade& w = widget();
  auto layer = [](Widget child, double opacity) -> Widget {
    // A fully faded layer goes offstage; a partly faded one is drawn but takes no input. At t =
    // 0.25 the layers have opacity 0.75 and 0.25, and neither reacts to the pointer.
    if (opacity <= 0) return Offstage{.child = child};
    return IgnorePointer{.ignoring = opacity < 1, .child = Opacity{.opacity = opacity, .child = child}};
  };
  return Stack{.children = {layer(w.firstChild, 1 - t), layer(w.secondChild, t)}};
}

void TweenAnimationBuilderState::initState() {
  animator_.init(widget().duration, {widget().begin.value_or(widget().end)}, [this] { setState(); });
  // The animator rests at begin after init, so this starts the first run from there to end.
  // Without a begin it already rests at end.
  if (widget().begin && *widget().begin != widget().end)
    animator_.retarget(widget().duration, widget().curve, {widget().end}, widget().onEnd);
}

void TweenAnimationBuilderState::didUpdateWidget(const TweenAnimationBuilder&) {
  animator_.retarget(widget().duration, widget().curve, {widget().end}, widget().onEnd);
}

// The builder captures the controller pointer and a copy of the child rather than this, so later
// ticks don't depend on this object. The controller must outlive the built widget.
Widget FadeTransition::build(BuildContext&) const {
  AnimationController* c = opacity;
  Widget inner = child;
  return ListenableBuilder{.listenable = c, .builder = [c, inner](BuildContext&, const Widget&) -> Widget {
                             return Opacity{.opacity = c->value(), .child = inner};
                           }};
}

Widget SizeTransition::build(BuildContext&) const {
  AnimationController* c = sizeFactor;
  Widget inner = child;
  Axis a = axis;
  double along = axisAlignment;
  return ListenableBuilder{
      .listenable = c, .builder = [c, inner, a, along](BuildContext&, const Widget&) -> Widget {
        // Stops a controller value below 0 from becoming a negative size factor; values above 1
        // pass through.
        double f = std::max(0.0, c->value());
        // The box shrinks to a fraction of the child and the clip hides the rest: a child 80 high
        // shows 20 at f = 0.25. axisAlignment picks which part stays visible.
        return ClipRect{.child = Align{.alignment = a == Axis::vertical ? Alignment{-1, along} : Alignment{along, -1},
                                       .widthFactor = a == Axis::horizontal ? std::optional<double>(f) : std::nullopt,
                                       .heightFactor = a == Axis::vertical ? std::optional<double>(f) : std::nullopt,
                                       .child = inner}};
      }};
}

Widget RotationTransition::build(BuildContext&) const {
  AnimationController* c = turns;
  Widget inner = child;
  double b = begin, e = end;
  return ListenableBuilder{.listenable = c, .builder = [c, inner, b, e](BuildContext&, const Widget&) -> Widget {
                             // With begin 0.5 and end 1, a controller value of 0.5 gives 0.75
                             // turns, or 1.5 pi.
                             return Transform{.rotation = lerp(b, e, c->value()) * 2 * std::numbers::pi, .child = inner};
                           }};
}

}  // namespace plannora::ui
