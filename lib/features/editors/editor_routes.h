#pragma once
// The route builders of the entry edit screens, for the app's route table.
//
// Threading: UI loop only.
#include "platform/ui/go_router.h"

namespace plannora {

// "/update-holiday-edit-screen": the holiday edit screen in its dependency scope.
ui::GoRouterWidgetBuilder updateHolidayEditScreenPage();

// "/update-exam-screen": the exam edit screen in its dependency scope.
ui::GoRouterWidgetBuilder examUpdateScreenPage();

// "/update-task-screen": the task edit screen in its dependency scope.
ui::GoRouterWidgetBuilder updateTaskScreenPage();

// "/update-xtra-screen": the activity edit screen in its dependency scope.
ui::GoRouterWidgetBuilder updateXtraScreenPage();

}  // namespace plannora
