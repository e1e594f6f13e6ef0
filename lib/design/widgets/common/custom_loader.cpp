/*
 * Draws the app's loading indicators. CustomLoader picks size and colours and leaves the turning
 * to the ring's state, whose controller is created in initState, read by each build and stopped in
 * dispose. SliverPaginationLoader has no state here and follows its isLoading flag.
 */
#include "lib/design/widgets/common/custom_loader.h"

#include "lib/design/widgets/widget_look.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/implicit_animations.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/refresh_indicator.h"
#include "platform/ui/theme.h"

namespace plannora {

using namespace ui;

// Has to run before build and dispose, as both use the controller without a null check.
void GradientCircularProgressIndicatorState::initState() {
  turns_ = std::make_unique<AnimationController>(std::chrono::seconds(1));
  turns_->repeat();
}

// Stops the endless repeat. The controller object itself stays until the state is destroyed.
void GradientCircularProgressIndicatorState::dispose() { turns_->stop(); }

Widget GradientCircularProgressIndicatorState::build(BuildContext&) {
  const auto& w = widget();
  // The ring: a circle whose border is the stroke, filled by the sweep gradient and masked in
  // the middle by the HTML renderer's ring style (inset by half the stroke).
  return RotationTransition{
      .turns = turns_.get(),
      .child = Container{.padding = EdgeInsets::all(w.strokeWidth / 2),
                         .decoration = BoxDecoration{.gradient = SweepGradient{.colors = w.gradientColors},
                                                     .shape = BoxShape::circle},
                         .child = Container{.decoration = BoxDecoration{.color = Colors::white, .shape = BoxShape::circle}}}};
}

Widget CustomLoader::build(BuildContext& context) const {
  // value_or evaluates its argument first, so the theme is looked up even when a colour is given.
  ui::Color start = color.value_or(Theme::of(context).primaryColor);
  return SizedBox{.width = width,
                  .height = height,
                  .child = GradientCircularProgressIndicator{.gradientColors = {start, ui::Color{0xFF06072B}}, .strokeWidth = 2}};
}

Widget SliverPaginationLoader::build(BuildContext&) const {
  // The zero-size box also drops the 15 gap, so an idle loader takes no room.
  if (!isLoading) return SizedBox{.width = 0, .height = 0};
  return Column{.mainAxisSize = MainAxisSize::min,
                .children = {SizedBox{.height = 15},
                             Center{.child = CircularProgressIndicator{.strokeWidth = 2, .color = kAccentBlue, .size = 20}}}};
}

}  // namespace plannora
