#pragma once
// SaveAndCancelRowButtons: the footer of the create and update forms. Save is a V3 primary
// button (#FF4A90E2, white label, the loader while isLoading); Cancel an outlined V3 button
// in the accent colour that does nothing while saving, else calls onCancel, else asks "Are you
// sure" (showScheduleDeleteDialog) and on "Yes" closes the dialog and then the form, each only
// when there is a route to close. Vertical: Save above Cancel, 20 apart; horizontal: two
// equally wide buttons, Cancel left and Save right.
//
//   SaveAndCancelRowButtons{.saveText = "Save Task", .isLoading = state.saving,
//                           .onSave = [&] { cubit.submit(); }, .isVertical = false}
//
// Threading: UI loop only.
#include <functional>
#include <string>

#include "platform/ui/widget.h"

namespace plannora {

struct SaveAndCancelRowButtons {
  ui::Key key;
  std::string saveText;
  bool isLoading = false;
  std::function<void()> onSave;
  std::function<void()> onCancel;  // none: the discard confirmation
  bool isVertical = false;
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
