#pragma once
// SubjectChoice: the subject part of the task and class forms: the choices, the chosen one and
// where the student's own subjects are in loading. loadSubjectChoice fetches them for the
// form's student.
//
// Until the student's subjects arrive the choices are the placeholders, which have no id: a
// form never saves one of them as its subject. A student without any subject gets an entry
// without one (the form says so) rather than a form that cannot be saved.
//
// Lifetime: plain values; the load runs as a task of the form's state holder.
// Threading: UI loop only.
//
//   launch("load subjects", loadSubjectChoice(self, getSubjects));
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lib/features/parent/create/create_form_args.h"
#include "lib/model/core/use_case.h"
#include "lib/model/records/subject_model.h"
#include "platform/core/task.h"

namespace plannora {

// The student's subjects: called with the student's id.
using GetStudentSubjects = IUseCase<ManageSubjectResponseModel, std::string>;

inline constexpr const char* kPleaseChooseSubject = "Please choose a subject";

struct SubjectChoice {
  std::vector<SubjectOption> subjects = kDefaultSubjectOptions();
  std::optional<SubjectOption> selectedSubject;
  bool isSubjectsLoading = false;
  bool hasSubjectsError = false;
  bool subjectsLoaded = false;  // the student's own list has arrived

  // The student has no subject at all: the entry is saved without one.
  bool savesWithoutSubject() const { return subjectsLoaded && subjects.empty(); }
  // The id sent as the entry's subject ("" for none).
  std::string selectedId() const { return selectedSubject ? selectedSubject->id : std::string(); }
  // kPleaseChooseSubject unless a real subject is chosen or the student has none.
  std::optional<std::string> problem() const;

  bool operator==(const SubjectChoice&) const = default;
};

// Fetches the subjects of the cubit's current student into state().subjectChoice: loading
// while it runs; on success the student's subjects with nothing chosen, on failure the error
// flag. Nothing happens without a student; an answer for a student no longer shown is dropped.
// The cubit's state needs `childId` and `subjectChoice`.
template <class CubitT>
Task<void> loadSubjectChoice(std::shared_ptr<CubitT> cubit, std::shared_ptr<GetStudentSubjects> getSubjects) {
  const std::string childId = cubit->state().childId;
  if (childId.empty() || !getSubjects) co_return;
  auto loading = cubit->state();
  loading.subjectChoice.isSubjectsLoading = true;
  loading.subjectChoice.hasSubjectsError = false;
  cubit->emit(loading);
  Result<ManageSubjectResponseModel> answer = co_await getSubjects->call(childId);
  if (cubit->isClosed() || cubit->state().childId != childId) co_return;
  auto next = cubit->state();
  next.subjectChoice.isSubjectsLoading = false;
  if (!answer) {
    next.subjectChoice.hasSubjectsError = true;
  } else {
    next.subjectChoice.subjects.clear();
    for (const SubjectModel& s : answer->data) next.subjectChoice.subjects.push_back(SubjectOption::fromSubjectModel(s));
    next.subjectChoice.selectedSubject.reset();
    next.subjectChoice.subjectsLoaded = true;
  }
  cubit->emit(next);
}

}  // namespace plannora
