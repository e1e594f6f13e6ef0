#pragma once
// UpdateHolidayEditScreen ("/update-holiday-edit-screen", argument: the entry, with the break's
// name in the arguments' text): the holiday's name, its dates with the presets, notes and cover
// photo, "Update <name>" and Cancel, and "Delete" after "Are you sure". A saved or deleted
// holiday leaves the screen and the details screen under it.
//
// (Its widget state is UpdateHolidayEditScreenPageState: the cubit's state holds the other name.)
// Lifetime: its State hands the arguments to the UpdateHolidayEditScreenCubit of the locator
// when it is created, owns the form key, and resets the cubit when disposed. Threading: UI loop.
#include "lib/model/records/route_arguments.h"
#include "platform/ui/form.h"
#include "platform/ui/key.h"
#include "platform/ui/state.h"

namespace plannora {

class UpdateHolidayEditScreenPageState;
struct UpdateHolidayEditScreen {
  ui::Key key;
  UpdateScheduleScreenRouteArguments arguments;
  using State = UpdateHolidayEditScreenPageState;
};

class UpdateHolidayEditScreenPageState : public ui::State<UpdateHolidayEditScreen> {
 public:
  void initState() override;
  void dispose() override;
  ui::Widget build(ui::BuildContext& context) override;

 private:
  ui::GlobalKey<ui::FormState> formKey_;
};

}  // namespace plannora
