/*
 * Reduces a year-or-term choice to one year record, handed back by reference, so the result must
 * not outlive the choice passed in.
 */
#include "lib/features/schedule/class_form/custom_class_screen_state.h"

namespace plannora {

const AcademicYearModel& chosenYear(const AcademicYearOrTerm& yearOrTerm) {
  if (const auto* term = std::get_if<TermModel>(&yearOrTerm)) return *term;
  return std::get<AcademicYearModel>(yearOrTerm);
}

const AcademicYearModel& CustomClassScreenState::chosenYearOrTerm() const { return chosenYear(academicYearModel); }

}  // namespace plannora
