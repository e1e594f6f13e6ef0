#pragma once
// Shimmer: the loading placeholders' sweep of light. A band of `highlightColor` on
// `baseColor` crosses each ShimmerBox below it from left to right, once per `period`, again and
// again; the box's own colour decides only how strongly it shows (its opacity scales the
// band's colours, as a shader drawn inside the box's shape would). shimmer() is the design
// system's standard effect: #383838 at 50 % with the opaque grey as highlight, 1500 ms.
//
//   shimmer(ShimmerBox{.width = 140, .height = 15, .radius = 7});
//
// Frames follow the binding's clock: the band sits at phase = (elapsed % period) / period;
// the tester's pump(duration) moves it exactly. Outside a Shimmer a ShimmerBox is a plain
// rounded box in its colour.
//
// Lifetime: the state's repeating controller goes with it. Threading: UI loop only.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/core/clock.h"
#include "platform/ui/animation_controller.h"
#include "platform/ui/box_decoration.h"
#include "platform/ui/state.h"

namespace plannora {

class ShimmerState;

struct Shimmer {
  ui::Key key;
  ui::Color baseColor;
  ui::Color highlightColor;
  Duration period = std::chrono::milliseconds(1500);
  ui::Widget child;
  using State = ShimmerState;
};

class ShimmerState : public ui::State<Shimmer> {
 public:
  // Where the band is, 0 (entering at the left) to 1 (leaving at the right): the time since
  // the shimmer started, modulo the period, so frames that fall late never make it drift.
  double phase() const;
  void initState() override;
  void dispose() override;
  ui::Widget build(ui::BuildContext& context) override;

 private:
  // Only asks for a frame on every tick; the phase comes from the clock.
  std::unique_ptr<ui::AnimationController> controller_;
  std::int64_t startMicros_ = 0;
};

// What a Shimmer hands its ShimmerBoxes: the band's place and colours.
struct ShimmerScope {
  ui::Key key;
  double phase = 0;
  ui::Color baseColor, highlightColor;
  ui::Widget child;
  bool updateShouldNotify(const ShimmerScope& old) const {
    return phase != old.phase || baseColor != old.baseColor || highlightColor != old.highlightColor;
  }
};

// A placeholder box: `color` (#383838 at 30 % unless told) with corner `radius`.
struct ShimmerBox {
  ui::Key key;
  std::optional<double> width, height;
  double radius = 7;
  ui::Color color{0x4D383838};
  ui::Widget build(ui::BuildContext& context) const;
};

// The gradient a box in `color` shows at `phase` of the band (exposed for tests).
ui::LinearGradient shimmerGradient(double phase, ui::Color base, ui::Color highlight, ui::Color color);

// The standard effect around `child`.
ui::Widget shimmer(ui::Widget child);

}  // namespace plannora
