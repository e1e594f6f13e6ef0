#pragma once
// DialogUtils: the app's standard yes/no dialog.
//
//   std::optional<bool> ok = co_await DialogUtils::showConfirmationDialog(
//       context, "Delete task?", "This cannot be undone.", "Yes");
//
// The dialog opens on the root navigator (above the tab shells); tapping outside it does not
// close it. Its first action (the positive text) closes it with true, the second (the negative
// text, "No" when none is given) with false; a dialog closed another way (the back gesture)
// gives none. Its surface and text follow the app's theme unless `colors` are given (screens
// that keep their own palette, such as the parent portal's).
//
// Threading: UI loop only.
#include <optional>
#include <string>

#include "platform/core/task.h"
#include "platform/ui/build_context.h"
#include "platform/ui/color.h"

namespace plannora {

struct DialogUtils {
  struct Colors {
    ui::Color surface;
    ui::Color text;
  };
  static Task<std::optional<bool>> showConfirmationDialog(ui::BuildContext& context, std::string title,
                                                          std::string message, std::string positiveButtonText,
                                                          std::optional<std::string> negativeButtonText = std::nullopt,
                                                          std::optional<Colors> colors = std::nullopt);
};

}  // namespace plannora
