#pragma once
// NotificationPopupView: the dialog that asks the student to turn on notifications: a header
// picture, "Never forget a class or assignment again", a short reason, an "Enable
// Notifications" button (onEnable) and "Not now" (onDismiss). The dashboard's state holder
// shows it as a dialog and decides what the two do.
//
//   showDialog(context, {.builder = [=](BuildContext&) -> Widget {
//     return NotificationPopupView{.onEnable = enable, .onDismiss = dismiss}; }});
//
// Threading: UI loop only.
#include <functional>

#include "platform/ui/widget.h"

namespace plannora {

struct NotificationPopupView {
  static constexpr const char* kHeaderImage = "assets/images/notification_permission_bg_image.png";
  static constexpr const char* kHeaderOverlay = "assets/images/notification_permissin_overlay.svg";
  // Width over height of the two drawings.
  static constexpr double kHeaderAspectRatio = 600.0 / 320.0;
  static constexpr double kOverlayAspectRatio = 600.0 / 80.0;

  ui::Key key;
  std::function<void()> onEnable;
  std::function<void()> onDismiss;
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
