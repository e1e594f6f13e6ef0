// AnimatedSize: when its child's natural size changes, the box follows over `duration`
// (clipping the child meanwhile) instead of jumping. The first size is taken at once.
// Threading: UI loop only.
#pragma once

#include <memory>
#include <optional>

#include "platform/ui/animation_controller.h"
#include "platform/ui/render_element.h"
#include "platform/ui/state.h"

namespace plannora::ui {

class AnimatedSizeState;

struct AnimatedSize {
  Key key;
  Duration duration = std::chrono::milliseconds(200);
  Curve curve = Curves::linear;
  Alignment alignment = Alignment::center();
  Widget child;
  using State = AnimatedSizeState;
};

class AnimatedSizeState : public State<AnimatedSize> {
 public:
  void dispose() override { controller_.reset(); }
  Widget build(BuildContext& context) override;
  // From layout: the child's natural size; returns the size to show now.
  Size sizeFor(Size natural);

 private:
  std::unique_ptr<AnimationController> controller_;
  std::optional<Size> target_;
  Size from_;
};

// The box that asks its state for the size to show.
struct AnimatedSizeBox {
  AnimatedSizeState* state = nullptr;
  Alignment alignment;
  Widget child;
  void describe(NodeDescription& d) const;
  Size performLayout(RenderElement& self, const BoxConstraints& c) const;
};

}  // namespace plannora::ui
