#pragma once
// The pages of the academic-year screens on the route table, each in its dependency scope:
//   "/manage_academic_year"      ManageAcademicYearScreen
//   "/add_update_academic_year"  AddUpdateAcademicYearScreen (extra: the year, or none)
//
// Threading: UI loop only.
#include "platform/ui/go_route.h"

namespace plannora {

ui::GoRouterWidgetBuilder manageAcademicYearScreenPage();
ui::GoRouterWidgetBuilder addUpdateAcademicYearScreenPage();

}  // namespace plannora
