#pragma once
// PrePermissionScreen: the app's own privacy explanation, shown full screen before any consent
// prompt of the platform. Its only way out is "Continue", which closes it with true; it cannot
// be dismissed otherwise.
//
//   std::optional<bool> answer = co_await showPrePermissionScreen(context);
//
// Threading: UI loop only.
#include <optional>

#include "platform/core/task.h"
#include "platform/ui/build_context.h"
#include "platform/ui/widget.h"

namespace plannora {

struct PrePermissionScreen {
  std::function<void()> onContinue;
  ui::Widget build(ui::BuildContext& context) const;
};

// Opens the screen on the root navigator; completes with its answer (none when it was removed).
Task<std::optional<bool>> showPrePermissionScreen(ui::BuildContext& context);

}  // namespace plannora
