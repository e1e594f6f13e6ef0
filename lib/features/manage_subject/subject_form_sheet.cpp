/*
 * Forwards straight to SubjectAddFormScreen::show and returns its task, adding no state or checks
 * of its own.
 */
#include "lib/features/manage_subject/subject_form_sheet.h"

#include "lib/features/manage_subject/screens/subject_add_form_screen.h"

namespace plannora {

Task<std::optional<SubjectModel>> showSubjectForm(ui::BuildContext& context, std::optional<SubjectModel> subjectModel) {
  return SubjectAddFormScreen::show(context, std::move(subjectModel));
}

}  // namespace plannora
