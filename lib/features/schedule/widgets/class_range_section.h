#pragma once
// DATE RANGE of the class editors: the range chips, then by the choice either the term box
// (the chosen year or term, "Select a term" while none; a tap opens the term sheet) or the
// "FROM" and "UNTIL" day pickers. Under the term box, the link "Manage academic years & terms →".
//
// chooseClassTerm() opens the term sheet; the task it returns waits for the sheet's answer and
// belongs to the screen that opened it (launch it on the screen's task scope).
//
// Threading: UI loop only.
#include <functional>
#include <optional>
#include <vector>

#include "lib/model/records/academic_year_model.h"
#include "lib/model/records/rotation_schedule_model.h"
#include "platform/core/date_time.h"
#include "platform/core/task.h"
#include "platform/ui/build_context.h"
#include "platform/ui/widget.h"

namespace plannora {

struct ClassRangeSection {
  std::vector<DatesSelectionModel> options;
  DatesSelectionEnum selected = DatesSelectionEnum::auto_;
  std::function<void(const DatesSelectionModel&)> onChanged;
  AcademicYearModel chosenYear;  // the empty year: none chosen
  std::function<void()> onTermTap;
  std::optional<DateTime> from, until;
  std::function<void(const DateTime&)> onFromChanged, onUntilChanged;
};
ui::Widget classRangeSection(ui::BuildContext& context, const ClassRangeSection& range);

// Opens the term sheet over `context` with `current` ticked; the task hands the tapped year or
// term, if any, to onChosen when the sheet closes.
Task<void> chooseClassTerm(ui::BuildContext& context, AcademicYearOrTerm current,
                           std::function<void(const AcademicYearOrTerm&)> onChosen);

}  // namespace plannora
