#pragma once
// The page of each kind in the new-entry hub: the kind's create form, or, for a kind whose
// form this app does not have yet, a page that says so.
//
// Threading: UI loop only.
#include "lib/features/schedule/create_bottom_sheet_categories.h"
#include "lib/features/schedule/form_view_cubit.h"
#include "platform/ui/widget.h"

namespace plannora {

ui::Widget newEntryPage(CreateScheduleBottomSheetViewsTypeEnum kind, const FormViewState& form, bool closeOnSave);

// The page of a kind whose form is not available yet.
struct NewEntryUnavailablePage {
  ui::Key key;
  std::string kindName;  // "tasks", "exams" ...
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
