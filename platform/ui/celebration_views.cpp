/*
 * Marks each box with the attributes the host page reads to start its animation or confetti, and
 * sizes it to the space its parent offers.
 */
#include "platform/ui/celebration_views.h"

#include <cmath>

#include "platform/ui/render_element.h"

namespace plannora::ui {

namespace {

// An axis with no upper bound reports an infinite biggest size, which must not become a box size,
// so that axis asks for 0 and constrain fits it to the limits.
Size fill(const BoxConstraints& c) {
  const Size big = c.biggest();
  return c.constrain({std::isfinite(big.width) ? big.width : 0, std::isfinite(big.height) ? big.height : 0});
}

}  // namespace

void LottiePlayer::describe(NodeDescription& d) const {
  d.attr("class", "pl-lottie");
  d.attr("data-pl-lottie", "/" + asset);
  d.attr("data-pl-play", playId);
  if (loop) d.attr("data-pl-loop", "1");
  d.css("pointer-events", "none");
  d.prop("asset", asset);
}

Size LottiePlayer::performLayout(RenderElement&, const BoxConstraints& c) const { return fill(c); }

void ConfettiView::describe(NodeDescription& d) const {
  d.attr("class", "pl-confetti");
  d.attr("data-pl-confetti", playId);
  d.attr("data-pl-duration", std::to_string(durationMs));
  d.css("pointer-events", "none");
  d.prop("confetti", playId);
}

Size ConfettiView::performLayout(RenderElement&, const BoxConstraints& c) const { return fill(c); }

}  // namespace plannora::ui
