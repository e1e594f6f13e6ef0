#pragma once
// showSubjectForm: the subject form as other features open it, without the screen's header: a
// draggable sheet in its own scope that completes with the saved subject after a create or an
// update, or with nothing after a delete or a cancel (see SubjectAddFormScreen).
//
//   auto saved = co_await showSubjectForm(context);            // a new subject
//   auto saved = co_await showSubjectForm(context, subject);   // edit one
//
// Threading: UI loop only.
#include <optional>

#include "lib/model/records/subject_model.h"
#include "platform/core/task.h"
#include "platform/ui/build_context.h"

namespace plannora {

Task<std::optional<SubjectModel>> showSubjectForm(ui::BuildContext& context,
                                                  std::optional<SubjectModel> subjectModel = std::nullopt);

}  // namespace plannora
