/*
 * Draws a percentage as a track, a fill and a thumb, and turns taps and drags back into a
 * percentage. The state's value_ is what both sides meet at: the owner's values enter it through
 * initState and didUpdateWidget, gestures through setFilledWidth. Gestures need trackWidth_, which
 * the layout stores, so they do nothing until a layout has given a width. The animations only
 * change what is shown; a report carries value_, never a value on its way.
 */
#include "lib/design/widgets/other/custom_slider_view_v3.h"

#include <algorithm>

#include "lib/design/theme_ex.h"
#include "platform/ui/container.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/implicit_animations.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/layout_builder.h"
#include "platform/ui/semantics.h"
#include "platform/ui/stack.h"

namespace plannora {

using namespace ui;

namespace {

constexpr Duration kMove = std::chrono::milliseconds(150);
constexpr Color kBlue{0xFF2196F3};
constexpr Color kGreen{0xFF34A853};

double clampPercent(double v) { return std::clamp(v, 0.0, 100.0); }

}  // namespace

void CustomSliderViewV3State::initState() { value_ = clampPercent(widget().value); }

// Compares the two widget values, not value_: after a drag from 20 to 60, an owner rebuilding with
// 20 leaves the 60 alone.
void CustomSliderViewV3State::didUpdateWidget(const CustomSliderViewV3& old) {
  if (old.value != widget().value) value_ = clampPercent(widget().value);
}

void CustomSliderViewV3State::setFilledWidth(double filledWidth) {
  // Before the first layout, or in a parent of unbounded width, the track is 0 wide and the
  // division below would have no meaning.
  if (trackWidth_ <= 0) return;
  const double clamped = std::clamp(filledWidth, 0.0, trackWidth_);
  // On a 200-pixel track a width of 150 gives 75. At the track's end the quotient is exactly 1, so
  // value_ is exactly 100, which the thumb's test in build relies on.
  setState([&] { value_ = clamped / trackWidth_ * 100; });
  // The debouncer belongs to this state and cancels its timer when the state goes, so the
  // report never runs after dispose.
  debouncer_.run([this] {
    // The callback and the value are read when the delay ends, so the owner's latest onChanged
    // gets the latest value.
    if (widget().onChanged) widget().onChanged(value_);
  });
}

Widget CustomSliderViewV3State::build(BuildContext& context) {
  const Color track = newDesignSystemColor(context).backgroundColor;
  const double value = value_;
  const bool readOnly = widget().isReadOnly;
  return LayoutBuilder{.builder = [this, track, value, readOnly](BuildContext&, const BoxConstraints& c) -> Widget {
    // An unbounded width becomes 0, which keeps infinity out of the sizes below.
    const double width = c.hasBoundedWidth() ? c.maxWidth : 0;
    trackWidth_ = width;
    // The value and the fill's colour are what animate; sizes follow from the track's width
    // at each frame, so a first layout at another width never shows as a slide.
    Widget slider = TweenAnimationBuilder{
        .key = ValueKey("complete"),
        .end = value >= 100 ? 1.0 : 0.0,
        .duration = kMove,
        .builder = [track, value, width](BuildContext&, double green, const Widget&) -> Widget {
          // Nested inside the colour's animation, so each frame has both the current green share
          // and the current value.
          return TweenAnimationBuilder{
              .key = ValueKey("progress"),
              .end = value,
              .duration = kMove,
              .builder = [track, value, width, green](BuildContext&, double shown, const Widget&) -> Widget {
                const double filled = shown / 100 * width;
                std::vector<Widget> layers{
                    Container{.decoration = BoxDecoration{.color = track, .borderRadius = BorderRadius::circular(100)},
                              .width = width,
                              .height = 8},
                    Container{.key = ValueKey("fill"),
                              .decoration = BoxDecoration{.color = Color::lerp(kBlue, kGreen, green),
                                                          .borderRadius = BorderRadius::circular(100)},
                              .width = std::max(CustomSliderViewV3::kMinimumFill, filled),
                              .height = 8}};
                // Tests the target, not the animated value, so the thumb goes at once while the
                // fill is still sliding to the end.
                if (value != 100) {
                  // Centres the thumb on the fill's end but keeps it on the track: at 99 on 200
                  // pixels, 188 becomes 180. The inner max stops the upper bound from falling
                  // below 0 on a track narrower than the thumb, which std::clamp does not allow.
                  const double left = std::clamp(filled - CustomSliderViewV3::kThumbSize / 2, 0.0,
                                                 std::max(0.0, width - CustomSliderViewV3::kThumbSize));
                  layers.push_back(Positioned{.left = left,
                                              .child = Container{.key = ValueKey("thumb"),
                                                                 .decoration = BoxDecoration{.color = Colors::white,
                                                                                             .border = Border::all(kBlue, 3),
                                                                                             .shape = BoxShape::circle},
                                                                 .width = CustomSliderViewV3::kThumbSize,
                                                                 .height = CustomSliderViewV3::kThumbSize}});
                }
                return SizedBox{.width = width,
                                .height = CustomSliderViewV3::kHeight,
                                .child = Stack{.alignment = Alignment::centerLeft(), .children = std::move(layers)}};
              }};
        }};
    GestureDetector input{.behavior = HitTestBehavior::opaque, .child = slider};
    if (!readOnly) {
      // Both run while the slider is mounted (input reaches mounted elements only). The fill's
      // width is the value's share of the track, so a drag step adds to that.
      input.onTapUp = [this](const TapDetails& d) { setFilledWidth(d.localPosition.dx); };
      input.onHorizontalDragUpdate = [this](const DragUpdateDetails& d) {
        // Starts from the clamped value_, so movement past an end is not saved up: dragging back
        // moves the thumb right away.
        if (trackWidth_ > 0) setFilledWidth(value_ / 100 * trackWidth_ + d.delta.dx);
      };
    }
    // The cast drops the fraction, so 99.9 is read out as 99% and 100% is only announced at 100.
    return Semantics{.label = "Progress", .value = std::to_string(static_cast<int>(value)) + "%", .child = input};
  }};
}

}  // namespace plannora
