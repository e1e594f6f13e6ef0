/*
 * Opens the four create screens for callers that hold only an EntryCreateForm. Each function owns
 * its form by value and moves the contents into the screen, so nothing is shared with the caller
 * afterwards. The holiday and activity screens are given no subjects, so a list passed to them is
 * simply dropped.
 */
#include "lib/features/editors/editor_forms.h"

#include "lib/features/editors/screens/exams_form_screen.h"
#include "lib/features/editors/screens/holiday_form_screen.h"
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

}  // namespace plannora
