#pragma once
// CustomBubbleView: the tutorial's speech-bubble box: `height` tall, as wide as allowed, filled
// by its TutorialBubblePainter (blue, corners rounded 12), with `child` inside `padding`.
// TutorialBubblePainter: what the bubble is painted with; the page draws its path's quadratic
// corners as rounded corners of that radius.
//
//   CustomBubbleView{.height = 160, .padding = EdgeInsets{20, 20, 30, 20}, .child = content}
//
// Threading: UI loop only.
#include "platform/ui/box_decoration.h"
#include "platform/ui/widget.h"

namespace plannora {

struct TutorialBubblePainter {
  ui::Color color{0xFF2E9DFB};
  double radius = 12;
  // The box's fill: the colour over the whole box, corners rounded by the radius.
  ui::BoxDecoration decoration() const;
  bool operator==(const TutorialBubblePainter&) const = default;
};

struct CustomBubbleView {
  ui::Key key;
  double height = 160;
  ui::EdgeInsets padding;
  TutorialBubblePainter painter;
  ui::Widget child;
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
