/*
 * Turns the app's toast options into the toolkit's, shows the toast and hands back the toolkit's
 * handle.
 */
#include "lib/ui_common/custom_toast.h"

namespace plannora {

std::shared_ptr<ui::ToastHandle> showCustomToast(ui::BuildContext& context, std::string message,
                                                 CustomToastOptions options) {
  ui::ToastOptions toast{.message = std::move(message),
                         .duration = options.duration,
                         .position = options.position,
                         .offset = options.offset,
                         .textStyle = std::move(options.textStyle)};
  // Colour and radius are set only when given; otherwise the defaults of ui::ToastOptions stay in
  // force.
  if (options.backgroundColor) toast.backgroundColor = *options.backgroundColor;
  if (options.borderRadius) toast.borderRadius = *options.borderRadius;
  return ui::showToast(context, std::move(toast));
}

}  // namespace plannora
