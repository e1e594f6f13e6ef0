#pragma once
// The add and edit actions of the task and exam forms' subject picker: "Add new subject" opens
// the subject sheet for a new subject, "Edit" for the chosen one, so a student whose subject
// is missing never has to leave a half-filled form.
//
// When the sheet returns a subject, the picker's choices are the app's subject list (which the
// sheet keeps current) with that subject among them, and it becomes the chosen one. When it
// returns nothing (cancelled, or the subject was deleted) the choice stays, unless the chosen
// subject is no longer in the list: then nothing is chosen.
//
// Threading: UI loop only.
//
//   .onAddNew = [this, form] { launch("add subject", openSubjectSheetInto(context(), form, std::nullopt)); }
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "lib/features/editors/custom_subject_model.h"
#include "platform/core/task.h"
#include "platform/ui/build_context.h"

namespace plannora {

struct SubjectPickerChoice {
  std::vector<SubjectModel> subjects;
  CustomSubjectModel selected;
};

SubjectPickerChoice subjectChoiceAfterSheet(std::vector<SubjectModel> appSubjects, const std::optional<SubjectModel>& saved,
                                            const CustomSubjectModel& chosen);

// The chosen subject as the sheet edits it (icon and photo from the app's list); none when
// nothing is chosen.
std::optional<SubjectModel> subjectToEdit(const CustomSubjectModel& chosen);

// Opens the sheet over `context` and hands the outcome to `apply`. Launch it in the form's own
// task scope: the form (and with it `context` and what `apply` touches) is alive whenever it
// resumes.
Task<void> openSubjectSheetFromPicker(ui::BuildContext& context, std::optional<SubjectModel> subject,
                                      CustomSubjectModel chosen, std::function<void(const SubjectPickerChoice&)> apply);

// The same for a form's state holder (the task and exam cubits: setSubjectsList and
// onSubjectChangeListener); a holder closed meanwhile takes nothing.
template <class Form>
Task<void> openSubjectSheetInto(ui::BuildContext& context, std::shared_ptr<Form> form, std::optional<SubjectModel> subject) {
  CustomSubjectModel chosen = form->state().selectedSubject;
  return openSubjectSheetFromPicker(context, std::move(subject), std::move(chosen), [form](const SubjectPickerChoice& c) {
    if (form->isClosed()) return;
    form->setSubjectsList(c.subjects);
    form->onSubjectChangeListener(c.selected);
  });
}

}  // namespace plannora
