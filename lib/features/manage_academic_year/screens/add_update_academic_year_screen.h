#pragma once
// AddUpdateAcademicYearScreen ("/add_update_academic_year", argument: the year, none for a new
// one): the date pair, "Schedule type" with its rotation set-up, the year's terms with "Add New
// Term" (a year must be saved before it takes terms), a short explanation, Save / Update and
// Cancel, and in edit mode "Delete" (after "Are you sure?"). A first save turns the form into
// the edit form of the new year.
//
// Lifetime: its State hands the year to the AddUpdateAcademicYearCubit of the locator when it
// is created, owns the form's scroll controller and the term sheet it opens. Threading: UI loop
// only.
#include "lib/model/records/academic_year_model.h"
#include "platform/ui/scroll_controller.h"
#include "platform/ui/state.h"

namespace plannora {

class AddUpdateAcademicYearScreenState;
struct AddUpdateAcademicYearScreen {
  ui::Key key;
  AcademicYearModel year = AcademicYearModel::empty;
  using State = AddUpdateAcademicYearScreenState;
};

class AddUpdateAcademicYearScreenState : public ui::State<AddUpdateAcademicYearScreen> {
 public:
  void initState() override;
  ui::Widget build(ui::BuildContext& context) override;

 private:
  void openTermSheet(ui::BuildContext& context, std::optional<AcademicYearModel> term);
  void chooseScheduleType(ui::BuildContext& context, const RotationScheduleModel& choice);

  ui::ScrollController scroll_;
};

}  // namespace plannora
