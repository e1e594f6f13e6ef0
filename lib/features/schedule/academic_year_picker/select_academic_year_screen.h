#pragma once
// SelectAcademicYearScreen ("/select_academic_year_screen"): the academic-year picker. A back
// button and "Academic years/terms", what binding a class to a year does, one section per year
// group with a box per year and term (tapping one closes the screen with it as the answer),
// and "Manage Academic Years", which opens the year manager; coming back re-lists through the
// academic-year notifier. Pull to refresh reloads.
//
// Lifetime: listens to the notifier through SelectAcademicYearScreenCubit from initState to
// dispose. Threading: UI loop only.
#include <memory>

#include "platform/ui/go_route.h"
#include "platform/ui/state.h"

namespace plannora {

class SelectAcademicYearScreenCubit;

class SelectAcademicYearScreenWidgetState;
struct SelectAcademicYearScreenWidget {
  ui::Key key;
  using State = SelectAcademicYearScreenWidgetState;
};

class SelectAcademicYearScreenWidgetState : public ui::State<SelectAcademicYearScreenWidget> {
 public:
  void initState() override;
  void dispose() override;
  ui::Widget build(ui::BuildContext& context) override;

 private:
  std::shared_ptr<SelectAcademicYearScreenCubit> cubit_;
};

// "/select_academic_year_screen": the picker in its dependency scope.
ui::GoRouterWidgetBuilder selectAcademicYearScreenPage();

}  // namespace plannora
