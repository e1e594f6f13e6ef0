// AnimatedSwitcher: when its child changes type or key, the new child comes in and the old one
// goes out at the same time, each through the transition (a fade unless told otherwise). The
// old child is taken out of the tree when its run ends; while leaving it takes no taps.
//
//   AnimatedSwitcher{.duration = std::chrono::milliseconds(250),
//                    .switchInCurve = Curves::easeOutCubic,
//                    .switchOutCurve = Curves::easeIn,
//                    .transitionBuilder = AnimatedSwitcher::slideAndFade({0, -0.3}),
//                    .child = visible ? banner : Widget(SizedBox{})}
//
// A child given again with the same type and key is updated in place (its state kept), not
// switched. Lifetime: each child's controller lives with its entry and stops with the
// switcher. Threading: UI loop only.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/animation_controller.h"
#include "platform/ui/state.h"

namespace plannora::ui {

// Wraps one switched child for its transition. `t` runs 0 -> 1 while the child comes in and
// 1 -> 0 while it goes out, with the switch-in or switch-out curve already applied (so it may
// overshoot where the curve does).
using SwitcherTransitionBuilder = std::function<Widget(const Widget& child, double t)>;

class AnimatedSwitcherState;
struct AnimatedSwitcher {
  Key key;
  Duration duration = std::chrono::milliseconds(200);  // in both directions
  Curve switchInCurve = Curves::linear;
  Curve switchOutCurve = Curves::linear;
  SwitcherTransitionBuilder transitionBuilder;  // fadeTransition when absent
  Widget child;
  using State = AnimatedSwitcherState;

  // Fades the child in (and out).
  static Widget fadeTransition(const Widget& child, double t);
  // Slides the child from `from` (fractions of its own size; {0, -1} is one height above) to
  // its place while fading it in, and back the same way when it leaves.
  static SwitcherTransitionBuilder slideAndFade(Offset from);
};

class AnimatedSwitcherState : public State<AnimatedSwitcher> {
 public:
  void initState() override;
  void didUpdateWidget(const AnimatedSwitcher& old) override;
  void dispose() override;
  Widget build(BuildContext&) override;

 private:
  struct Entry {
    Widget child;
    std::unique_ptr<AnimationController> controller;
    bool leaving = false;
    int serial = 0;
  };
  void add(Widget child, bool animate);
  std::vector<std::unique_ptr<Entry>> entries_;
  int serial_ = 0;
};

}  // namespace plannora::ui
