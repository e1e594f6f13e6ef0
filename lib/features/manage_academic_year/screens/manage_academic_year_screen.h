#pragma once
// ManageAcademicYearScreen ("/manage_academic_year"): "Academic Years", a pull-to-refresh list
// of the student's years (start and end date in the user's date format joined by " - ", each
// fading in), and "Add New Academic Year" below it. A row opens the year form for that year;
// the add row opens it for a new one. The list reloads whenever a year or term changes.
//
// Lifetime: listens to AcademicYearNotifier from initState to dispose and asks for the list
// after its first frame. Threading: UI loop only.
#include "platform/ui/state.h"

namespace plannora {

class ManageAcademicYearScreenState;
struct ManageAcademicYearScreen {
  ui::Key key;
  using State = ManageAcademicYearScreenState;
};

class ManageAcademicYearScreenState : public ui::State<ManageAcademicYearScreen> {
 public:
  void initState() override;
  void dispose() override;
  ui::Widget build(ui::BuildContext& context) override;
};

}  // namespace plannora
