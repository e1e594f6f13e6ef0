#pragma once
// The editors' forms as other features open them, without their screens' headers: the create
// form of each kind the new-entry hub shows, and the subtask sheet of a task's details.
//
//   Widget page = taskCreateForm({.subjects = subjects, .settings = settings, .closeOnSave = true});
//   openSubtaskFormSheet(context, {.entry = task, .cubitName = name, .onAction = apply});
//
// The forms themselves are screens/tasks_form_screen.h and the like. Threading: UI loop only.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "lib/features/editors/subtask_screen_cubit.h"
#include "lib/model/records/global_settings_data.h"
#include "lib/model/records/schedule_item.h"
#include "lib/model/records/subject_model.h"
#include "platform/ui/widget.h"

namespace plannora {

// What a create form starts with; the holiday and activity forms have no subject.
struct EntryCreateForm {
  std::vector<SubjectModel> subjects;
  GlobalSettingsData settings = GlobalSettingsData::makeEmpty();
  bool closeOnSave = false;  // close the hub sheet after a save
};

ui::Widget taskCreateForm(EntryCreateForm form);
ui::Widget examCreateForm(EntryCreateForm form);
ui::Widget holidayCreateForm(EntryCreateForm form);
ui::Widget activityCreateForm(EntryCreateForm form);

// What the subtask sheet opens with (see SubtaskFormScreen).
struct SubtaskFormRequest {
  ScheduleItem entry = ScheduleItem::empty;
  std::optional<SubtaskItemModel> subtask;  // none: a new subtask
  bool everyOccurrence = false;
  std::string cubitName;
  std::function<void(const SubtaskActionModel&)> onAction;
};

void openSubtaskFormSheet(ui::BuildContext& context, SubtaskFormRequest request);

}  // namespace plannora
