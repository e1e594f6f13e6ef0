#pragma once
// startParentPortalCreateFlow: how a parent starts adding an entry for a student: what to add
// (the add-options sheet), for whom (the child selector page), then the form of that kind with
// the student, the preferred date and the signed-in parent's name and e-mail. Dismissing a
// step ends the flow; so does the starting screen going away.
//
// Callers: the Today tab's and the schedule header's "+", and the week view's empty cells
// (which pass the cell's student and date).
//
// Threading: UI loop only. The caller launches the task from its own state, so the task ends
// when that state goes.
//
//   launch("add entry", startParentPortalCreateFlow(&context, studentId, studentName));
#include <optional>
#include <string>

#include "platform/core/date_time.h"
#include "platform/core/task.h"
#include "platform/ui/build_context.h"

namespace plannora {

Task<void> startParentPortalCreateFlow(ui::BuildContext* context, std::optional<std::string> initialStudentId,
                                       std::string studentLabel, std::optional<DateTime> preferredDate = std::nullopt);

}  // namespace plannora
