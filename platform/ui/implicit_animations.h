// Implicit animations: give a new target (opacity, size, colour, alignment, offset, turns,
// scale, which of two children) and the widget animates to it over `duration` with `curve`.
// They run on the binding's clock; the tester settles them with pumpAndSettle(). (Switching
// between any children: animated_switcher.h.)
// Threading: UI loop only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/animation_controller.h"
#include "platform/ui/box_decoration.h"
#include "platform/ui/state.h"

namespace plannora::ui {

// The engine shared by the implicit widgets: a controller and a list of animated numbers.
class ImplicitAnimator {
 public:
  void init(Duration duration, std::vector<double> targets, std::function<void()> onTick);
  // New targets: animate from the current values (no-op when unchanged).
  void retarget(Duration duration, const Curve& curve, std::vector<double> targets, std::function<void()> onEnd = {});
  double value(std::size_t i) const;
  void dispose() { controller_.reset(); }

 private:
  std::unique_ptr<AnimationController> controller_;
  std::vector<double> begin_, end_;
  Curve curve_;
};

template <class W>
class ImplicitState : public State<W> {
 public:
  void initState() override {
    animator_.init(this->widget().duration, targets(this->widget()), [this] { this->setState(); });
  }
  void didUpdateWidget(const W&) override {
    animator_.retarget(this->widget().duration, this->widget().curve, targets(this->widget()), this->widget().onEnd);
  }
  void dispose() override { animator_.dispose(); }

 protected:
  virtual std::vector<double> targets(const W& w) const = 0;
  double v(std::size_t i) const { return animator_.value(i); }

 private:
  ImplicitAnimator animator_;
};

#define PLANNORA_IMPLICIT_COMMON                       \
  Duration duration = std::chrono::milliseconds(200);  \
  Curve curve = Curves::linear;                        \
  std::function<void()> onEnd;

class AnimatedOpacityState;
struct AnimatedOpacity {
  Key key;
  double opacity = 1;
  PLANNORA_IMPLICIT_COMMON
  Widget child;
  using State = AnimatedOpacityState;
};
class AnimatedOpacityState : public ImplicitState<AnimatedOpacity> {
  std::vector<double> targets(const AnimatedOpacity& w) const override { return {w.opacity}; }
  Widget build(BuildContext&) override;
};

class AnimatedAlignState;
struct AnimatedAlign {
  Key key;
  Alignment alignment = Alignment::center();
  PLANNORA_IMPLICIT_COMMON
  Widget child;
  using State = AnimatedAlignState;
};
class AnimatedAlignState : public ImplicitState<AnimatedAlign> {
  std::vector<double> targets(const AnimatedAlign& w) const override { return {w.alignment.x, w.alignment.y}; }
  Widget build(BuildContext&) override;
};

// Slides the child by a fraction of its size.
class AnimatedSlideState;
struct AnimatedSlide {
  Key key;
  Offset offset;
  PLANNORA_IMPLICIT_COMMON
  Widget child;
  using State = AnimatedSlideState;
};
class AnimatedSlideState : public ImplicitState<AnimatedSlide> {
  std::vector<double> targets(const AnimatedSlide& w) const override { return {w.offset.dx, w.offset.dy}; }
  Widget build(BuildContext&) override;
};

class AnimatedRotationState;
struct AnimatedRotation {
  Key key;
  double turns = 0;  // 1 = a full turn
  PLANNORA_IMPLICIT_COMMON
  Widget child;
  using State = AnimatedRotationState;
};
class AnimatedRotationState : public ImplicitState<AnimatedRotation> {
  std::vector<double> targets(const AnimatedRotation& w) const override { return {w.turns}; }
  Widget build(BuildContext&) override;
};

class AnimatedScaleState;
struct AnimatedScale {
  Key key;
  double scale = 1;
  PLANNORA_IMPLICIT_COMMON
  Widget child;
  using State = AnimatedScaleState;
};
class AnimatedScaleState : public ImplicitState<AnimatedScale> {
  std::vector<double> targets(const AnimatedScale& w) const override { return {w.scale}; }
  Widget build(BuildContext&) override;
};

// A Container whose size, colour and padding animate (absent sizes are not animated).
class AnimatedContainerState;
struct AnimatedContainer {
  Key key;
  std::optional<Alignment> alignment;
  EdgeInsets padding;
  std::optional<Color> color;
  std::optional<BoxDecoration> decoration;
  std::optional<double> width;
  std::optional<double> height;
  EdgeInsets margin;
  PLANNORA_IMPLICIT_COMMON
  Widget child;
  using State = AnimatedContainerState;
};
class AnimatedContainerState : public ImplicitState<AnimatedContainer> {
  std::vector<double> targets(const AnimatedContainer& w) const override;
  Widget build(BuildContext&) override;
};

enum class CrossFadeState { showFirst, showSecond };

// Fades between two children; the hidden one stays built (offstage) so it keeps its state.
class AnimatedCrossFadeState;
struct AnimatedCrossFade {
  Key key;
  Widget firstChild;
  Widget secondChild;
  CrossFadeState crossFadeState = CrossFadeState::showFirst;
  PLANNORA_IMPLICIT_COMMON
  using State = AnimatedCrossFadeState;
};
class AnimatedCrossFadeState : public ImplicitState<AnimatedCrossFade> {
  std::vector<double> targets(const AnimatedCrossFade& w) const override {
    return {w.crossFadeState == CrossFadeState::showFirst ? 0.0 : 1.0};
  }
  Widget build(BuildContext&) override;
};

// Animates a number from its previous end to the new one and builds with it.
class TweenAnimationBuilderState;
struct TweenAnimationBuilder {
  Key key;
  std::optional<double> begin;  // first run starts here (else at end, no animation)
  double end = 1;
  PLANNORA_IMPLICIT_COMMON
  std::function<Widget(BuildContext&, double value, const Widget& child)> builder;
  Widget child;
  using State = TweenAnimationBuilderState;
};
class TweenAnimationBuilderState : public State<TweenAnimationBuilder> {
 public:
  void initState() override;
  void didUpdateWidget(const TweenAnimationBuilder&) override;
  void dispose() override { animator_.dispose(); }
  Widget build(BuildContext& context) override { return widget().builder(context, animator_.value(0), widget().child); }

 private:
  ImplicitAnimator animator_;
};

#undef PLANNORA_IMPLICIT_COMMON

// Explicit transitions driven by a controller the caller owns.
struct FadeTransition {
  Key key;
  AnimationController* opacity = nullptr;
  Widget child;
  Widget build(BuildContext&) const;
};
// Reveals the child along an axis by the controller's value (0 hidden, 1 full size).
struct SizeTransition {
  Key key;
  AnimationController* sizeFactor = nullptr;
  Axis axis = Axis::vertical;
  double axisAlignment = -1;
  Widget child;
  Widget build(BuildContext&) const;
};
// Rotates the child by the controller's value in turns (optionally mapped begin..end).
struct RotationTransition {
  Key key;
  AnimationController* turns = nullptr;
  double begin = 0, end = 1;
  Widget child;
  Widget build(BuildContext&) const;
};

}  // namespace plannora::ui
