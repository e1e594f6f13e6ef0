#include "lib/features/schedule/class_form/custom_class_screen_state.h"

namespace plannora {

const AcademicYearModel& CustomClassScreenState::chosenYearOrTerm() const {
  if (const auto* term = std::get_if<TermModel>(&academicYearModel)) return *term;
  return std::get<AcademicYearModel>(academicYearModel);
}

}  // namespace plannora
