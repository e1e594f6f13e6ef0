#pragma once
// TasksFormScreen: the task creation form, the Tasks page of the new-entry hub. Title, SUBJECT,
// TYPE (OPTIONAL), DUE DATE and time (while "Once"), OCCURS, the repeat panel (while
// "Repeating"), DETAILS and "Save task". It validates on interaction once a save was tried.
//
// After a save: the toast "Saved", the form cleared (a new repeat panel), the new task's
// details opened under the page the create flow started from (that origin is consumed), else
// on their own, and the hub sheet closed when closeOnSave. A failed save shows its message.
//
// While the title or the details field has the keyboard, a "Done" row under the form closes it.
//
// First-run tour (while the app tutorial's task step is due): the title, the subject, the due
// date and the occurrence, with "Previous" and "Next"; finishing it marks the step seen and goes
// home, skipping it marks the step seen and leaves the form as it is.
//
// Lifetime: takes the TasksScreenCubit that TasksFormScreenDependencies registered and resets
// it when the last form page goes; owns the repeat panel's state holder (closed on dispose).
// Threading: UI loop only.
#include <memory>
#include <vector>

#include "lib/features/common/form_tour.h"
#include "lib/features/editors/repeat_setting_bottom_sheet_cubit.h"
#include "lib/features/editors/tasks_screen_cubit.h"
#include "platform/ui/focus.h"
#include "platform/ui/form.h"
#include "platform/ui/key.h"
#include "platform/ui/state.h"

namespace plannora {

class TasksFormScreenState;
struct TasksFormScreen {
  ui::Key key;
  std::vector<SubjectModel> subjects;
  GlobalSettingsData settings = GlobalSettingsData::makeEmpty();
  bool closeOnSave = false;
  using State = TasksFormScreenState;
};

class TasksFormScreenState : public ui::State<TasksFormScreen> {
 public:
  void initState() override;
  void didUpdateWidget(const TasksFormScreen& old) override;
  void dispose() override;
  ui::Widget build(ui::BuildContext& context) override;
  // The repeat panel's state holder of this page (a new one after each save).
  std::shared_ptr<RepeatSettingBottomSheetCubit> panel() const { return panel_; }

 private:
  void newPanel();
  void onState(ui::BuildContext& context, const TasksScreenState& previous, const TasksScreenState& state);
  void afterSave(ui::BuildContext& context, const std::optional<ScheduleItem>& saved);
  ui::Widget form(ui::BuildContext& context, const TasksScreenState& state);
  void startTour();

  std::shared_ptr<TasksScreenCubit> cubit_;
  std::shared_ptr<RepeatSettingBottomSheetCubit> panel_;
  ui::GlobalKey<ui::FormState> formKey_;
  int panelGeneration_ = 0;  // a new panel after each save
  ui::GlobalKey<> titleTourKey_, subjectTourKey_, dueTourKey_, occursTourKey_;
  ui::FocusNode titleFocus_, detailsFocus_;  // the keyboard's "Done" row serves these two
  std::unique_ptr<FormTour> tour_;
};

}  // namespace plannora
