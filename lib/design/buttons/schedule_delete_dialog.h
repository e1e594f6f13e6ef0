#pragma once
// showScheduleDeleteDialog: the "Are you sure" confirmation the editors ask before deleting
// an entry or discarding a form. A centred dialog with the title, the optional warning below
// it and the optional second warning in italics, and the buttons "No" (closes the dialog) and
// "Yes" (runs onYes, which closes the dialog itself). Tapping outside does not close it.
//
//   showScheduleDeleteDialog(context, [&ctx = context] { ui::Navigator::pop(ctx); deleteEntry(); });
//
// Threading: UI loop only.
#include <functional>
#include <optional>
#include <string>

#include "platform/ui/build_context.h"

namespace plannora {

// onYes receives the dialog's own context, so it can close the dialog.
void showScheduleDeleteDialog(ui::BuildContext& context, std::function<void(ui::BuildContext& dialog)> onYes,
                              std::optional<std::string> warning = std::nullopt,
                              std::optional<std::string> warning2 = std::nullopt);

}  // namespace plannora
