/*
 * Plays a short fade and growth on its child, driven by one animation controller. The state
 * creates the controller and starts it at once, starts it again on each widget update and stops it
 * on disposal. The built tree listens to the controller directly, so the animation runs without
 * calling setState.
 */
#include "lib/design/widgets/common/popup_widget.h"

#include "platform/ui/curves.h"
#include "platform/ui/listenable_builder.h"
#include "platform/ui/paint_effects.h"

namespace plannora {

using namespace ui;

// Starting from 0.0 makes an update that arrives in mid-animation play the whole pop-in again.
void PopupWidgetState::restart() {
  controller_->forward({}, 0.0);
}

void PopupWidgetState::initState() {
  controller_ = std::make_shared<AnimationController>(std::chrono::milliseconds(200));
  restart();
}

void PopupWidgetState::didUpdateWidget(const PopupWidget&) { restart(); }

void PopupWidgetState::dispose() {
  if (controller_) controller_->stop();
}

Widget PopupWidgetState::build(BuildContext&) {
  std::shared_ptr<AnimationController> controller = controller_;
  // Only the builder below rebuilds on each frame of the pop-in, not this state.
  return ListenableBuilder{.listenable = controller.get(),
                           .builder = [controller](BuildContext&, const Widget& child) -> Widget {
                             // One eased value drives both effects: half way through, the child is
                             // half opaque at half size.
                             double t = Curves::easeInOut.transform(controller->value());
                             return Opacity{.opacity = t,
                                            .child = Transform{.scale = t,
                                                              .alignment = Alignment::topCenter(),
                                                              .child = child}};
                           },
                           .child = widget().child};
}

}  // namespace plannora
