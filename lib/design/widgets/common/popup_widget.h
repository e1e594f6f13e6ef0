#pragma once
// PopupWidget: the pop-in of a floating panel (the calendar's date-picker panel). Each time it
// is built with a new configuration (and when first built) the child fades in and grows from
// its top centre over 200 ms along the ease-in-out curve, cubic (0.42, 0, 0.58, 1).
//
//   PopupWidget{.child = datePickerPanel}
//
// Lifetime: the state owns its controller. Threading: UI loop only.
#include <memory>

#include "platform/ui/animation_controller.h"
#include "platform/ui/state.h"

namespace plannora {

class PopupWidgetState;

struct PopupWidget {
  ui::Key key;
  ui::Widget child;
  using State = PopupWidgetState;
};

class PopupWidgetState : public ui::State<PopupWidget> {
 public:
  // The pop-in's progress, 0 (hidden) to 1 (in place), before the curve.
  double progress() const { return controller_ ? controller_->value() : 1; }
  void initState() override;
  void didUpdateWidget(const PopupWidget& old) override;
  void dispose() override;
  ui::Widget build(ui::BuildContext& context) override;

 private:
  void restart();
  // Shared with the builder below, which may be torn down after this state.
  std::shared_ptr<ui::AnimationController> controller_;
};

}  // namespace plannora
