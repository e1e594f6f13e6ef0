#pragma once
// The student picker sheet of the schedule screen: "Show students", a hint about the limit of
// three, and one row per linked student (avatar, name, ticked when shown). A row that would
// make a fourth is disabled. A tap toggles the student through the cubit; the sheet stays open
// and follows the cubit's state.
//
// Threading: UI loop only.
#include <memory>

#include "lib/features/parent/schedule/schedule_cubit.h"
#include "platform/ui/widget.h"

namespace plannora {

struct StudentPickerSheet {
  ui::Key key;
  std::shared_ptr<ScheduleCubit> cubit;
  ui::Widget build(ui::BuildContext& context) const;
};

void showStudentPickerSheet(ui::BuildContext& context, std::shared_ptr<ScheduleCubit> cubit);

}  // namespace plannora
