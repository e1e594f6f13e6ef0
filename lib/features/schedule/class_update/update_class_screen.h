#pragma once
// UpdateClassScreen ("/update-class-screen-route", argument: UpdateScheduleScreenRouteArguments):
// the class edit screen, for one occurrence or the whole series. Name, subject (locked for one
// occurrence of a series), teacher; WHEN (the occurrence as a fixed chip, then by case: times
// only, a date and times, the weekly days or time slots, or the rotation's times); DATE RANGE
// for a series; WHERE; notes; "Update <word>" and "Delete" (asks first).
//
// After a save or a delete the editor closes its own route and, when it was opened from the
// entry's detail page, that page too (it shows what no longer is); opened alone (a web link)
// it goes to the return path or home. Nothing else on the stack is closed.
//
// Lifetime: its State hands the arguments to the UpdateClassCubit of the locator when it is
// created and resets it when it goes; the waits for the sheets it opens belong to its task
// scope. Threading: UI loop only.
#include <memory>

#include "lib/features/schedule/class_update/update_class_cubit.h"
#include "platform/ui/form.h"
#include "platform/ui/go_route.h"
#include "platform/ui/state.h"

namespace plannora {

class UpdateClassScreenState;
struct UpdateClassScreen {
  ui::Key key;
  UpdateScheduleScreenRouteArguments arguments;
  using State = UpdateClassScreenState;
};

class UpdateClassScreenState : public ui::State<UpdateClassScreen> {
 public:
  void initState() override;
  void dispose() override;
  ui::Widget build(ui::BuildContext& context) override;

 private:
  void onState(ui::BuildContext& context, const UpdateClassState& state);
  void close(ui::BuildContext& context);
  void openTermSheet(ui::BuildContext& context);
  ui::Widget form(ui::BuildContext& context, const UpdateClassState& state);
  ui::Widget whenSection(ui::BuildContext& context, const UpdateClassState& state);
  ui::Widget weekRotationSlots(ui::BuildContext& context, const UpdateClassState& state);
  ui::Widget rangeSection(ui::BuildContext& context, const UpdateClassState& state);

  std::shared_ptr<UpdateClassCubit> cubit_;
  ui::GlobalKey<ui::FormState> formKey_;
  std::string pageKey_;
  bool attempted_ = false;
};

// "/update-class-screen-route": the edit screen in its dependency scope.
ui::GoRouterWidgetBuilder updateClassScreenPage();

}  // namespace plannora
