#pragma once
// NewTermBottomSheet: the term sheet of the year form. "Cancel", "New Term" / "Edit Term" and
// "Save" / "Update" in its header, "Term Name" (required), the term's dates within the year's
// own dates (the year form's default range when the year has none), and in edit mode "Delete"
// (after "Are you sure?"). A saved term closes the sheet with ManageTermActionModel (add), a
// deleted one with (delete); a failure shows its message.
//
// Lifetime: hands the term to the NewTermBottomSheetCubit of the locator when it opens; the
// year form resets that cubit when the sheet closes. Threading: UI loop only.
#include <optional>
#include <string>

#include "lib/model/records/academic_year_model.h"
#include "platform/ui/state.h"

namespace plannora {

// The year form's selectable dates: 1 January of last year to 1 January six years ahead.
DateTime academicYearFirstDate();
DateTime academicYearLastDate();

class NewTermBottomSheetViewState;
struct NewTermBottomSheet {
  ui::Key key;
  std::optional<AcademicYearModel> term;
  std::string accId;
  std::optional<DateTime> yearStart, yearEnd;
  using State = NewTermBottomSheetViewState;
};

class NewTermBottomSheetViewState : public ui::State<NewTermBottomSheet> {
 public:
  void initState() override;
  ui::Widget build(ui::BuildContext& context) override;
};

}  // namespace plannora
