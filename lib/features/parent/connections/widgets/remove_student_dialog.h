#pragma once
// RemoveStudentDialog: "Remove {name}?" over a blurred backdrop. "Cancel" closes it with
// nothing; "Remove student" runs the removal (a spinner meanwhile): success closes it with
// true, failure shows the failure's message (or "Something went wrong. Please try again.")
// and keeps it open.
// showRemoveStudentDialog opens it and answers whether the student was removed.
// Threading: UI loop only.
#include <memory>
#include <string>

#include "lib/features/parent/connections/connected_students_cubit.h"
#include "platform/ui/state.h"

namespace plannora {

class RemoveStudentDialogState;

struct RemoveStudentDialog {
  std::shared_ptr<ConnectedStudentsCubit> cubit;
  Children student;
  using State = RemoveStudentDialogState;
};

class RemoveStudentDialogState : public ui::State<RemoveStudentDialog> {
 public:
  ui::Widget build(ui::BuildContext& context) override;

 private:
  Task<void> remove(ui::BuildContext* context);
};

Task<bool> showRemoveStudentDialog(ui::BuildContext& context, std::shared_ptr<ConnectedStudentsCubit> cubit, Children student);

}  // namespace plannora
