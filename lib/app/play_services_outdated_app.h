#pragma once
// PlayServicesOutdatedApp: the minimal app start-up shows when the outside services did not
// become ready in time. "Try again" runs the whole start-up again.
//
// Lifetime: shown instead of the app until a retry replaces it. Threading: UI loop only.
//
// Example:
//   platform->show(PlayServicesOutdatedApp{.onRetry = [platform] { restart(platform); }});
#include <functional>

#include "platform/ui/widget.h"

namespace plannora {

struct PlayServicesOutdatedApp {
  ui::Key key;
  std::function<void()> onRetry;
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
