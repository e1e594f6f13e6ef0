/*
 * Compares the installed build with the two remote limits and shows at most one update dialog at a
 * time. checkForUpdates() tries the required limit first and turns to the recommended one only if
 * that does not apply, holding showing_ until the dialog has closed. The dialogs' buttons work on
 * copies of the dependencies, not on the gate, and the skipped build in the preferences links
 * "Later" to the next check.
 */
#include "lib/app/update_gate.h"

#include <charconv>

#include "lib/ui_common/dialog_text_button.h"
#include "platform/core/clock.h"
#include "platform/ui/dialog.h"
#include "platform/ui/navigator.h"
#include "platform/ui/text.h"

namespace plannora {

std::int64_t UpdateGate::installedBuild() const {
  const std::string& text = deps_.buildNumber;
  std::int64_t value = -1;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number: "1.2" stops at the dot, so `end` falls short and the result
  // is -1. A value too large for 64 bits sets the error and also gives -1.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return -1;
  return value;
}

bool UpdateGate::isForceUpdateRequired() const {
  const std::int64_t installed = installedBuild();
  return installed > 0 && installed < deps_.config->forceUpdateVersionCode();
}

bool UpdateGate::isSoftUpdateRequired() const {
  const std::int64_t recommended = deps_.config->softUpdateVersionCode();
  // Only the exact number counts as skipped: after skipping 125, a recommended build of 126 asks
  // again.
  if (deps_.preferences->getSkipVersion() == recommended) return false;
  const std::int64_t installed = installedBuild();
  return installed > 0 && installed < recommended;
}

Task<void> UpdateGate::checkForUpdates() {
  if (showing_) co_return;
  if (isForceUpdateRequired()) {
    // Nothing waits between the test of showing_ and this line, so a second check on the same loop
    // sees the flag. Without a mounted navigator no dialog opens and the flag is cleared, leaving
    // the question to a later check.
    showing_ = true;
    if (ui::BuildContext* context = deps_.rootContext ? deps_.rootContext() : nullptr) {
      co_await showForceUpdateDialog(*context);
    }
    showing_ = false;
    co_return;
  }
  if (isSoftUpdateRequired()) {
    showing_ = true;
    if (ui::BuildContext* context = deps_.rootContext ? deps_.rootContext() : nullptr) {
      // Read once, before the dialog opens, so "Later" stores the build the user was asked about
      // even if the limit changes meanwhile.
      const std::int64_t recommended = deps_.config->softUpdateVersionCode();
      co_await showSoftUpdateDialog(*context, recommended);
    }
    showing_ = false;
  }
}

namespace {

// Runs `open` inside a frame that owns it: a capturing lambda coroutine refers to its closure,
// which must outlive the run (the button that held it may be rebuilt meanwhile).
Task<void> runOwned(std::function<Task<void>()> open) {
  Task<void> opening = open();
  co_await std::move(opening);
}

void openStore(const std::function<Task<void>()>& open) {
  // The task is spawned apart from the dialog, so it goes on after the dialog has closed. An empty
  // `open` does nothing.
  if (open) spawn(clock().executor(), runOwned(open), "open store listing");
}

ui::Widget title(std::string text, ui::FontWeight weight) {
  return ui::Text{.data = std::move(text), .style = {.fontSize = 14, .fontWeight = weight}};
}

}  // namespace

// Kept across waits: the context's tasks end with it (build_context.h).
// NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters)
Task<void> UpdateGate::showForceUpdateDialog(ui::BuildContext& context) {
  auto open = deps_.openStoreListing;
  ui::DialogOptions options{
      .builder = [open](ui::BuildContext&) -> ui::Widget {
        return ui::AlertDialog{
            .title = title("Update Required", ui::kFontBold),
            .content = title("To continue using the app, please download the latest update.", ui::FontWeight::w400),
            // The dialog stays up: the app can only go on once it is updated and restarted.
            .actions = {DialogTextButton{.onPressed = [open] { openStore(open); }, .text = "Update Now"}}};
      },
      .barrierDismissible = false,
      .routeSettings = {.name = "force-update-dialog"}};
  Task<std::optional<std::any>> closed = ui::showDialog<std::any>(context, std::move(options));
  co_await std::move(closed);
}

// Kept across waits: the context's tasks end with it (build_context.h).
// NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters)
Task<void> UpdateGate::showSoftUpdateDialog(ui::BuildContext& context, std::int64_t recommended) {
  auto open = deps_.openStoreListing;
  auto preferences = deps_.preferences;
  ui::DialogOptions options{
      .builder = [open, preferences, recommended](ui::BuildContext& dialog) -> ui::Widget {
        ui::BuildContext* self = &dialog;
        return ui::AlertDialog{
            .title = ui::Text{.data = "Update Available"},
            .content = ui::Text{.data = "For the best experience, we recommend updating to the latest version."},
            .actions = {DialogTextButton{.onPressed =
                                             [self, preferences, recommended] {
                                               // The skip is stored before the pop, so it is
                                               // already in place when the closed dialog lets
                                               // checks run again.
                                               preferences->setSkipVersion(recommended);
                                               ui::Navigator::pop(*self);
                                             },
                                         .text = "Later"},
                        DialogTextButton{.onPressed =
                                             [self, open] {
                                               ui::Navigator::pop(*self);
                                               openStore(open);
                                             },
                                         .text = "Update Now"}}};
      },
      .barrierDismissible = true,
      .routeSettings = {.name = "soft-update-dialog"}};
  // The wait ends however the dialog closes. A tap outside stores no skip, so the next check asks
  // again.
  Task<std::optional<std::any>> closed = ui::showDialog<std::any>(context, std::move(options));
  co_await std::move(closed);
}

}  // namespace plannora
