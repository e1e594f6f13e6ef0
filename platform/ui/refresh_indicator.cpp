/*
 * Turns pull distances from a scroll view into a refresh task, and draws the progress ring that
 * goes with it. Pulls add up in `pull_`; letting go clears it and, if it reached the trigger
 * distance, starts the task, with `refreshing_` set until the task ends. Both fields change
 * through setState, and build reads them to lay a round badge over the child. The ring is a plain
 * box styled with CSS, filling with the pull and spinning during the refresh.
 */
#include "platform/ui/refresh_indicator.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/ui/binding.h"
#include "platform/ui/container.h"
#include "platform/ui/css.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/semantics.h"
#include "platform/ui/stack.h"
#include "platform/ui/theme.h"

namespace plannora::ui {

// Pulls during a refresh are ignored. The total stops at zero: at 10, a push back of 30 leaves 0,
// and a further push changes nothing and asks for no rebuild.
void RefreshIndicatorState::pulled(double distance) {
  if (refreshing_) return;
  double next = std::max(0.0, pull_ + distance);
  if (next != pull_) setState([&] { pull_ = next; });
}

void RefreshIndicatorState::released() {
  // Decided before the pull is cleared, since the next step wipes the distance it compares.
  bool trigger = pull_ >= widget().triggerDistance;
  setState([&] { pull_ = 0; });
  if (trigger) show();
}

void RefreshIndicatorState::show() {
  if (refreshing_ || !widget().onRefresh) return;
  // Set before `onRefresh` is called, so a second show() returns early and two refreshes never
  // overlap.
  setState([&] { refreshing_ = true; });
  launch("refresh", refresh(widget().onRefresh()));
}

Task<void> RefreshIndicatorState::refresh(Task<void> work) {
  // The error is held until the flag is cleared, so a failed refresh also ends the spinner and
  // lets the next one start.
  std::exception_ptr error;
  try {
    co_await std::move(work);
  } catch (...) {
    error = std::current_exception();
  }
  setState([&] { refreshing_ = false; });
  if (error) reportCrash(error, "refresh");
}

Widget RefreshIndicatorState::build(BuildContext&) {
  const RefreshIndicator& w = widget();
  std::vector<Widget> layers{w.child};
  if (refreshing_ || pull_ > 0) {
    // With the default distances, a pull of 60 puts the badge at 40, its limit, and fills the ring
    // to 60 / 80 = 0.75. During the refresh it rests at `displacement` with no value, which makes
    // the ring spin.
    layers.push_back(Positioned{
        .top = refreshing_ ? w.displacement : std::min(pull_, w.displacement),
        .child = Center{.heightFactor = 1,
                        .child = Semantics{.label = "Refreshing",
                                           .child = Container{.padding = EdgeInsets::all(6),
                                                              .decoration = BoxDecoration{.color = w.backgroundColor.value_or(Colors::white),
                                                                                          .boxShadow = {BoxShadow{.offset = {0, 1}, .blurRadius = 3}},
                                                                                          .shape = BoxShape::circle},
                                                              .child = CircularProgressIndicator{
                                                                  .value = refreshing_ ? std::nullopt
                                                                                       : std::optional<double>(std::min(1.0, pull_ / w.triggerDistance)),
                                                                  .strokeWidth = w.strokeWidth,
                                                                  .color = w.color,
                                                                  .size = 24}}}}});
  }
  // The scroll view below takes all the room it is given; in the page a loose stack would let it
  // grow to its content's height instead, and then nothing scrolls.
  return Stack{.fit = StackFit::expand, .children = std::move(layers)};
}

namespace {
struct ProgressRing {
  std::optional<double> value;
  double strokeWidth;
  Color color;
  double size;
  void describe(NodeDescription& d) const {
    d.attr("class", value ? "progress" : "progress spinning");
    d.attr("role", "progressbar");
    d.attr("aria-label", value ? "Progress" : "Loading");
    d.css("width", std::to_string(size) + "px");
    d.css("height", std::to_string(size) + "px");
    d.css("border-radius", "50%");
    const Color track = color.withOpacity(0.2);
    // Without a value there is no arc and no aria-value attributes: one coloured edge on a faint
    // border is what turns.
    if (!value) {
      d.css("border", std::to_string(strokeWidth) + "px solid " + track.css());
      d.css("border-top-color", color.css());
      return;
    }
    // A determinate ring shows its value: an arc clockwise from the top over that share of the
    // circle, on the faint track, cut to a ring of the stroke's width.
    const double share = std::clamp(*value, 0.0, 1.0);
    // Both colour stops share this angle, so the arc ends sharply: a share of 0.25 gives 90.00deg.
    const std::string degrees = fmt::format("{:.2f}deg", share * 360);
    d.css("background", "conic-gradient(" + color.css() + " " + degrees + ", " + track.css() + " " + degrees + ")");
    // The mask hides the middle: at size 24 and stroke 2, the radius is 12 and only the outer 2
    // pixels show.
    const std::string inner = "calc(100% - " + css::px(strokeWidth) + ")";
    const std::string ring = "radial-gradient(farthest-side, transparent " + inner + ", black " + inner + ")";
    d.css("-webkit-mask", ring);
    d.css("mask", ring);
    d.attr("aria-valuemin", "0");
    d.attr("aria-valuemax", "100");
    d.attr("aria-valuenow", std::to_string(static_cast<int>(std::lround(share * 100))));
    d.prop("value", std::to_string(*value));
  }
  Size performLayout(RenderElement&, const BoxConstraints& c) const { return c.constrain({size, size}); }
};
}  // namespace

Widget CircularProgressIndicator::build(BuildContext& context) const {
  return ProgressRing{value, strokeWidth, color.value_or(Theme::of(context).primaryColor), size};
}

}  // namespace plannora::ui
