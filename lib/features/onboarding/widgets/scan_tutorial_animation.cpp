/*
 * Draws a looping picture in which a sample timetable cross-fades into a coloured week grid and
 * back while a thin line sweeps down it. The two controllers hold the moving state: each change of
 * theirs calls setState(), and build() derives the layer opacities and the line's position afresh
 * from their current values. initState() only creates them and attaches the listeners;
 * didChangeDependencies() decides from the media query and the ticker mode whether they run, rest
 * or reset, so it needs both to exist already. dispose() detaches and stops them.
 */
#include "lib/features/onboarding/widgets/scan_tutorial_animation.h"

#include <algorithm>

#include "lib/design/font_utils_ex.h"
#include "lib/design/theme_ex.h"
#include "lib/features/onboarding/widgets/onboarding_widgets.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/implicit_animations.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/media_query.h"
#include "platform/ui/ticker_mode.h"
#include "platform/ui/paint_effects.h"
#include "platform/ui/stack.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

// The pieces meet at their ends, and the value at 1 equals the value at 0, so the loop restarts
// without a jump. In the middle of the fall t = 0.49 gives 1 - 0.05 / 0.10 = 0.5; in the middle of
// the rise t = 0.96 gives 0.04 / 0.08 = 0.5.
double scanTutorialPhotoOpacity(double t) {
  double v = 0;
  if (t <= 0.44) v = 1;
  else if (t <= 0.54) v = 1 - (t - 0.44) / 0.10;
  else if (t <= 0.92) v = 0;
  else v = (t - 0.92) / 0.08;
  // Rounding near 0.54 or 1 may land a hair outside the range, and a t above 1 would give more
  // than 1; the clamp keeps the result a valid opacity.
  return std::clamp(v, 0.0, 1.0);
}

void ScanTutorialAnimationState::initState() {
  scanLine_ = std::make_unique<AnimationController>(std::chrono::milliseconds(2500));
  // Exactly two sweeps long, so when both start together the line is back at the top whenever a
  // new cycle begins.
  cycle_ = std::make_unique<AnimationController>(std::chrono::milliseconds(5000));
  auto redraw = [this] {
    if (mounted()) setState();
  };
  scanListener_ = scanLine_->addListener(redraw);
  cycleListener_ = cycle_->addListener(redraw);
}

void ScanTutorialAnimationState::didChangeDependencies() {
  const MediaQueryData* media = MediaQuery::maybeOf(context());
  const bool reduce = media && media->disableAnimations;
  // The camera page covers the method page for the rest of the onboarding: the loop would
  // otherwise redraw the unseen page sixty times a second all that while.
  const bool covered = !TickerMode::of(context());
  // This runs on any change of the inherited values, such as a new screen size, and must not
  // restart a running loop for that. started_ lets the first call through: both flags begin false,
  // which is also the ordinary case, so without it the animation would never start.
  if (started_ && reduce == still_ && covered == resting_) return;
  started_ = true;
  still_ = reduce;
  resting_ = covered;
  // Reduced motion is tested first and wins over being covered. It also resets both values, since
  // stopping alone could freeze the picture halfway through a fade.
  if (reduce) {
    scanLine_->stop();
    cycle_->stop();
    scanLine_->setValue(0);
    cycle_->setValue(0);
  } else if (covered) {
    scanLine_->stop();
    cycle_->stop();
  } else {
    scanLine_->repeat();
    cycle_->repeat();
  }
}

void ScanTutorialAnimationState::dispose() {
  // Listeners go first, so that stopping the controllers cannot reach a state that is being torn
  // down.
  scanLine_->removeListener(scanListener_);
  cycle_->removeListener(cycleListener_);
  scanLine_->stop();
  cycle_->stop();
}

Widget ScanTutorialAnimationState::build(BuildContext& context) {
  const auto& colors = newDesignSystemColor(context);
  const double photo = scanTutorialPhotoOpacity(cycle_->value());
  constexpr double kHeight = 150;
  std::vector<Widget> sampleRows;
  for (const char* row : {"Mon   Maths · English · Art", "Tue   Biology · History", "Wed   Chemistry · PE",
                          "Thu   French · Maths"})
    sampleRows.push_back(Text{.data = row, .style = poppinsRegular11(context).merge({.color = Color{0xFF3A3A3A}})});
  Widget photoLayer = Container{
      .padding = EdgeInsets::all(12),
      .decoration = BoxDecoration{.color = Color{0xFFFFFBF0}, .borderRadius = BorderRadius::circular(12)},
      .child = Column{.crossAxisAlignment = CrossAxisAlignment::start,
                      .spacing = 4,
                      .children = [&] {
                        std::vector<Widget> c{Text{.data = "SPRING TIMETABLE",
                                                   .style = poppinsBold12(context).merge({.color = Color{0xFF1E2439}})}};
                        c.insert(c.end(), sampleRows.begin(), sampleRows.end());
                        // Takes up the free height, which puts the caption at the bottom edge;
                        // this works because the SizedBox and the expanded stack below give the
                        // layer a fixed height.
                        c.push_back(Spacer{});
                        c.push_back(Text{.data = "📸 Snap your timetable",
                                         .style = poppinsSemiBold12(context).merge({.color = Color{0xFF1E2439}})});
                        return c;
                      }()}};
  const Color blocks[] = {Color{0xFF2196F3}, Color{0xFF7B5FC4}, Color{0xFF34A853}, Color{0xFFE89B0C}, Color{0xFFFF6B6B}};
  std::vector<Widget> columns;
  // The upper blocks are 22, 28, 34, 22 and 28 high. The lower block takes its colour two places
  // further on, wrapping round (day 4 uses index 6 % 5 = 1), so the two blocks of a day never
  // match.
  for (int d = 0; d < 5; ++d)
    columns.push_back(Expanded{.child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                                               .spacing = 4,
                                               .children = {Container{.color = blocks[d], .height = 22.0 + 6 * (d % 3)},
                                                            Container{.color = blocks[(d + 2) % 5], .height = 18}}}});
  Widget weekLayer = Container{
      .padding = EdgeInsets::all(12),
      .decoration = BoxDecoration{.color = colors.cardColor, .borderRadius = BorderRadius::circular(12)},
      // Stretched: the week's day columns share the card's width (a row left to its content's
      // width would draw no block at all).
      .child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                      .spacing = 8,
                      .children = {Row{.crossAxisAlignment = CrossAxisAlignment::start, .spacing = 4, .children = columns},
                                   Spacer{},
                                   Text{.data = "✨ Your whole week, built", .style = poppinsSemiBold12(context)}}}};
  // Runs from 8 to 8 + 130 = 138, so the line, 2 high, ends 10 above the bottom edge. Its colour
  // below fades with the photo, so no line shows over the finished week.
  const double lineTop = 8 + (kHeight - 20) * scanLine_->value();
  return SizedBox{.height = kHeight,
                  .child = Stack{.fit = StackFit::expand,
                                 .children = {Opacity{.opacity = photo, .child = photoLayer},
                                              Opacity{.opacity = 1 - photo, .child = weekLayer},
                                              Positioned{.left = 8,
                                                         .top = lineTop,
                                                         .right = 8,
                                                         .height = 2,
                                                         .child = Container{.color = kOnboardingAccent.withOpacity(photo)}}}}};
}

}  // namespace plannora
