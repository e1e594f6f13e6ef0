#include "lib/features/editors/editor_forms.h"

#include "lib/features/editors/screens/exams_form_screen.h"
#include "lib/features/editors/screens/holiday_form_screen.h"
#include "lib/features/editors/screens/subtask_form_screen.h"
#include "lib/features/editors/screens/tasks_form_screen.h"
#include "lib/features/editors/screens/xtra_form_screens.h"

namespace plannora {

ui::Widget taskCreateForm(EntryCreateForm form) {
  return TasksFormScreen{.subjects = std::move(form.subjects), .settings = std::move(form.settings),
                         .closeOnSave = form.closeOnSave};
}

ui::Widget examCreateForm(EntryCreateForm form) {
  return ExamsFormScreen{.subjects = std::move(form.subjects), .settings = std::move(form.settings),
                         .closeOnSave = form.closeOnSave};
}

ui::Widget holidayCreateForm(EntryCreateForm form) {
  return HolidayFormScreen{.settings = std::move(form.settings), .closeOnSave = form.closeOnSave};
}

ui::Widget activityCreateForm(EntryCreateForm form) {
  return XtraFormScreen{.settings = std::move(form.settings), .closeOnSave = form.closeOnSave};
}

void openSubtaskFormSheet(ui::BuildContext& context, SubtaskFormRequest request) {
  openSubtaskForm(context, {.entry = std::move(request.entry),
                            .subtask = std::move(request.subtask),
                            .everyOccurrence = request.everyOccurrence,
                            .cubitName = std::move(request.cubitName),
                            .onAction = std::move(request.onAction)});
}

}  // namespace plannora
