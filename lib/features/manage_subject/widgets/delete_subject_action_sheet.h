#pragma once
// showDeleteSubjectActionSheet: the confirmation asked before a subject is deleted, drawn as a
// phone's action sheet: floating above the bottom edge, a rounded group with the title and the
// message in small grey type over a hairline and the destructive "Delete subject" in red, and
// apart from it a rounded "Cancel" in bold. A tap on the barrier cancels as well.
//
//   showDeleteSubjectActionSheet(context, "Delete Chemistry?", "Its 3 classes will be deleted too.",
//                                [sheet] { sheet->deleteSubject(); });
//
// onDelete runs after the action sheet has closed. Threading: UI loop only.
#include <functional>
#include <string>

#include "platform/ui/build_context.h"

namespace plannora {

void showDeleteSubjectActionSheet(ui::BuildContext& context, std::string title, std::string message,
                                  std::function<void()> onDelete);

}  // namespace plannora
