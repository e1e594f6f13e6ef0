#pragma once
// The editors' forms as other features open them, without their screens' headers: the create
// form of each kind the new-entry hub shows.
//
//   Widget page = taskCreateForm({.subjects = subjects, .settings = settings, .closeOnSave = true});
//
// The forms themselves are screens/tasks_form_screen.h and the like. Threading: UI loop only.
#include <string>
#include <vector>

#include "lib/model/records/global_settings_data.h"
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

}  // namespace plannora
