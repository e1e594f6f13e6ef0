#pragma once
// The page of each kind in the new-entry hub: the kind's create form.
//
// Threading: UI loop only.
#include "lib/features/schedule/create_bottom_sheet_categories.h"
#include "lib/features/schedule/form_view_cubit.h"
#include "platform/ui/widget.h"

namespace plannora {

ui::Widget newEntryPage(CreateScheduleBottomSheetViewsTypeEnum kind, const FormViewState& form, bool closeOnSave);

}  // namespace plannora
