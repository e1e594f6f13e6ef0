/*
 * Works out what a subject picker shows after the subject form closes. The form runs as a
 * coroutine; its result, the app's current subjects and the former choice are merged by a function
 * that touches no shared state, and the outcome goes to the caller's callback.
 */
#include "lib/features/editors/widgets/subject_picker_sheet.h"

#include <algorithm>

#include "lib/features/manage_subject/subject_form_sheet.h"
#include "lib/model/core/app_notifiers.h"
#include "platform/core/service_locator.h"

namespace plannora {

namespace {

std::vector<SubjectModel> appSubjects() {
  // Without a registered notifier the app simply has no subjects, and the locator is not asked for
  // one.
  if (!sl().isRegistered<UsersSubjectsListNotifier>()) return {};
  return sl().get<UsersSubjectsListNotifier>()->value();
}

}  // namespace

SubjectPickerChoice subjectChoiceAfterSheet(std::vector<SubjectModel> subjects, const std::optional<SubjectModel>& saved,
                                            const CustomSubjectModel& chosen) {
  if (saved) {
    // A saved subject replaces its entry in place, keeping the list order, or goes to the end when
    // its id is new.
    auto same = std::find_if(subjects.begin(), subjects.end(), [&](const SubjectModel& s) { return s.id == saved->id; });
    if (same == subjects.end()) subjects.push_back(*saved);
    else *same = *saved;
    return {std::move(subjects), CustomSubjectModel::fromSubject(*saved)};
  }
  // With nothing saved, the choice is read afresh from the list; it becomes empty if its id is
  // gone.
  CustomSubjectModel selected = CustomSubjectModel::empty;
  for (const SubjectModel& s : subjects)
    if (!chosen.id.empty() && s.id == chosen.id) selected = CustomSubjectModel::fromSubject(s);
  return {std::move(subjects), selected};
}

std::optional<SubjectModel> subjectToEdit(const CustomSubjectModel& chosen) {
  if (chosen.id.empty()) return std::nullopt;
  for (const SubjectModel& s : appSubjects())
    if (s.id == chosen.id) return s;
  // The id is not in the list, so the form starts from what the choice itself carries.
  return SubjectModel{.id = chosen.id, .color = chosen.color, .title = chosen.label};
}

// Kept across waits: the context's tasks end with it (build_context.h).
// NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters)
Task<void> openSubjectSheetFromPicker(ui::BuildContext& context, std::optional<SubjectModel> subject,
                                      CustomSubjectModel chosen, std::function<void(const SubjectPickerChoice&)> apply) {
  auto sheet = showSubjectForm(context, std::move(subject));
  const std::optional<SubjectModel> saved = co_await std::move(sheet);
  // The list is read after the wait, so it includes changes made while the form was open.
  apply(subjectChoiceAfterSheet(appSubjects(), saved, chosen));
}

}  // namespace plannora
