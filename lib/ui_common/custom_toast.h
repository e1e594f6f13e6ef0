#pragma once
// showCustomToast: the app's standard toast, a short message floated above every screen that
// goes away by itself (after 2 seconds unless told otherwise), timed on the loop's clock.
//
//   showCustomToast(context, "Saved");
//   showCustomToast(context, "Connected to Emma",
//                   {.duration = std::chrono::seconds(4), .position = ui::Alignment::topCenter(),
//                    .offset = {0, 10}});
//
// Threading: UI loop only.
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/duration.h"
#include "platform/ui/toast.h"

namespace plannora {

struct CustomToastOptions {
  std::optional<ui::Color> backgroundColor;  // the toolkit's dark toast colour when absent
  std::optional<double> borderRadius;
  Duration duration = std::chrono::seconds(2);
  ui::Alignment position = ui::Alignment::center();
  ui::Offset offset;
  std::optional<ui::TextStyle> textStyle;
};

std::shared_ptr<ui::ToastHandle> showCustomToast(ui::BuildContext& context, std::string message,
                                                 CustomToastOptions options = {});

}  // namespace plannora
