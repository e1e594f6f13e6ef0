#pragma once
// OfflineBanner: the dark navy strip that says the app is offline, when it last synced, and
// offers "Retry".
//
//   OfflineBanner{.lastSyncedLabel = "2:02 PM", .onRetry = retry}
//   // "You're offline" / "Showing what we last synced at 2:02 PM"   [Retry]
//
// Threading: UI loop only.
#include <functional>
#include <string>

#include "platform/ui/widget.h"

namespace plannora {

struct OfflineBanner {
  static constexpr double kHeight = 58;

  ui::Key key;
  std::string lastSyncedLabel;  // "" when nothing was synced in this run
  std::function<void()> onRetry;
  ui::Widget build(ui::BuildContext& context) const;

  // The second line: "Showing what we last synced." or "... synced at " + the label.
  static std::string subtitleFor(const std::string& lastSyncedLabel);
};

}  // namespace plannora
