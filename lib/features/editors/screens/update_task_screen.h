#pragma once
// UpdateTaskScreen ("/update-task-screen", argument: UpdateScheduleScreenRouteArguments): the
// task edit form. Title, SUBJECT, DUE DATE and time (a one-off task), TYPE (OPTIONAL), OCCURS
// (shown, not changeable), DETAILS, then for a repeating task either its TIME (one occurrence)
// or the repeat panel (the whole series); "Update Task" sends what changed, "Delete" asks and
// removes the occurrence or the series. Both go back to the path the arguments name.
//
// Lifetime: its State hands the arguments to the UpdateTasksScreenCubit of the locator when it
// is created, owns the form key and the repeat panel's state holder (closed on dispose).
// Threading: UI loop only.
#include <memory>

#include "lib/features/editors/repeat_setting_bottom_sheet_cubit.h"
#include "lib/model/records/route_arguments.h"
#include "platform/ui/form.h"
#include "platform/ui/key.h"
#include "platform/ui/state.h"

namespace plannora {

class UpdateTaskScreenState;
struct UpdateTaskScreen {
  ui::Key key;
  UpdateScheduleScreenRouteArguments arguments;
  using State = UpdateTaskScreenState;
};

class UpdateTaskScreenState : public ui::State<UpdateTaskScreen> {
 public:
  void initState() override;
  void dispose() override;
  ui::Widget build(ui::BuildContext& context) override;

 private:
  ui::GlobalKey<ui::FormState> formKey_;
  std::shared_ptr<RepeatSettingBottomSheetCubit> panel_;
};

}  // namespace plannora
