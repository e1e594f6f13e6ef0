/*
 * Lays out a Save and a Cancel button and settles on each build what Cancel will do. Without an
 * onCancel it leads to confirmDiscard, which opens the confirmation dialog and, after "Yes",
 * closes first the dialog and then the form.
 */
#include "lib/design/buttons/save_and_cancel_row_buttons.h"

#include "lib/design/buttons/primary_button_view.h"
#include "lib/design/buttons/schedule_delete_dialog.h"
#include "platform/ui/flex.h"
#include "platform/ui/navigator.h"

namespace plannora {

namespace {

constexpr ui::Color kSaveColor{0xFF4A90E2};

// "Yes" closes the dialog, then the form; each only when there is a route to close.
void confirmDiscard(ui::BuildContext& form) {
  // The callback runs on a later tap, so it holds the address of the form's context, which must
  // still be alive by then.
  ui::BuildContext* formContext = &form;
  showScheduleDeleteDialog(form, [formContext](ui::BuildContext& dialog) {
    if (ui::Navigator::canPop(dialog)) ui::Navigator::pop(dialog);
    // Asked afresh, because closing the dialog has changed what can be popped.
    if (ui::Navigator::canPop(*formContext)) ui::Navigator::pop(*formContext);
  });
}

}  // namespace

ui::Widget SaveAndCancelRowButtons::build(ui::BuildContext& context) const {
  ui::BuildContext* formContext = &context;
  std::function<void()> cancel;
  // Loading is tested first, so a caller's onCancel cannot run during a save. The lambda that does
  // nothing matters: primaryButton reads an empty function as disabled and would fade the button.
  if (isLoading) {
    cancel = [] {};  // stays enabled-looking, does nothing while saving
  } else if (onCancel) {
    cancel = onCancel;
  } else {
    cancel = [formContext] { confirmDiscard(*formContext); };
  }
  ui::Widget save = PrimaryButtonViewV3{.key = ui::ValueKey("saveButton"),
                                        .onPressed = onSave,
                                        .text = saveText,
                                        .isLoading = isLoading,
                                        .borderColor = kSaveColor,
                                        .backgroundColor = kSaveColor,
                                        .textColor = ui::Colors::white};
  ui::Widget cancelButton = PrimaryButtonViewV3{.key = ui::ValueKey("cancelButton"),
                                                .onPressed = std::move(cancel),
                                                .text = "Cancel",
                                                .borderColor = kAccentColor,
                                                .backgroundColor = ui::Colors::transparent,
                                                .textColor = kAccentColor};
  // The vertical form needs no Expanded, since the buttons ask for full width themselves. In a Row
  // that infinite width needs a bound, which Expanded gives by sharing the space equally.
  if (isVertical) {
    return ui::Column{.mainAxisSize = ui::MainAxisSize::min,
                      .crossAxisAlignment = ui::CrossAxisAlignment::center,
                      .spacing = 20,
                      .children = {std::move(save), std::move(cancelButton)}};
  }
  return ui::Row{.mainAxisAlignment = ui::MainAxisAlignment::center,
                 .spacing = 20,
                 .children = {ui::Expanded{.child = std::move(cancelButton)}, ui::Expanded{.child = std::move(save)}}};
}

}  // namespace plannora
