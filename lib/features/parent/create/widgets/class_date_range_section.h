#pragma once
// ClassDateRangeSection: the class form's "Date range": "None", "Term" or "Manual". "Term"
// shows the chosen year or term ("Select a term") and opens the sheet "Select Term" listing
// the student's years and terms; "Manual" shows "From" and "Until" ("Select date"), picked
// between today and 1 January 2100, "Until" from the start on. A start picked after the end
// clears the end and says so.
//
// Lifetime: its sheet and picker tasks belong to its state. Threading: UI loop only.
#include <functional>
#include <optional>
#include <vector>

#include "lib/model/enums/rotation_schedule_type_enum.h"
#include "lib/model/records/academic_year_model.h"
#include "platform/ui/state.h"

namespace plannora {

class ClassDateRangeSectionState;
struct ClassDateRangeSection {
  ui::Key key;
  DatesSelectionEnum selection = DatesSelectionEnum::auto_;
  AcademicYearOrTerm chosen = AcademicYearModel::empty;
  std::vector<AcademicYearOrTerm> years;
  std::optional<DateTime> from;
  std::optional<DateTime> until;
  std::function<void(DatesSelectionEnum)> onSelection;
  std::function<void(const AcademicYearOrTerm&)> onYear;
  std::function<void(std::optional<DateTime>)> onFrom;
  std::function<void(std::optional<DateTime>)> onUntil;
  using State = ClassDateRangeSectionState;
};

class ClassDateRangeSectionState : public ui::State<ClassDateRangeSection> {
 public:
  ui::Widget build(ui::BuildContext& context) override;

 private:
  Task<void> pickTerm(ui::BuildContext* context);
  Task<void> pickDate(ui::BuildContext* context, bool from);
};

}  // namespace plannora
