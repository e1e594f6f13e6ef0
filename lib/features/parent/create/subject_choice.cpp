/*
 * Gives the form's error text until a subject with an id is chosen or the loaded list is empty.
 */
#include "lib/features/parent/create/subject_choice.h"

namespace plannora {

std::optional<std::string> SubjectChoice::problem() const {
  if (selectedSubject && !selectedSubject->id.empty()) return std::nullopt;
  if (savesWithoutSubject()) return std::nullopt;
  return kPleaseChooseSubject;
}

}  // namespace plannora
