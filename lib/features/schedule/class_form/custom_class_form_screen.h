#pragma once
// CustomClassFormScreen: the class creation form, the Classes page of the new-entry hub. Name,
// subject, teacher (the fields the edit screen shows too are in class_form_fields.h); WHEN (once with a date, weekly time slots, or rotation slots); DATE RANGE
// (none, a year or term, or two dates); WHERE (in person with room and building, or online with
// a meeting link); notes; and "Save Class" with a cancel that asks first.
//
// Saving checks every field (messages under each, re-checked as they change from then on) and
// sends through CustomClassScreenCubit. After a save: the toast "Success", the form cleared, the
// hub sheet closed when closeOnSave, and the new class's detail page opened under the page the
// create flow started from (that origin is consumed), else under the schedule screen.
//
// First-run tour (while the app tutorial's creation step is due): the subject chips, then the
// name field, each with "Skip"; skipping or finishing marks the step seen, so it shows once.
//
// Threading: UI loop only.
#include <memory>
#include <optional>
#include <vector>

#include "lib/features/common/form_tour.h"
#include "lib/features/schedule/class_form/custom_class_screen_cubit.h"
#include "platform/ui/form.h"
#include "platform/ui/widget.h"

namespace plannora {

class CustomClassFormScreenState;
struct CustomClassFormScreen {
  ui::Key key;
  std::vector<SubjectModel> subjects;
  GlobalSettingsData settings = GlobalSettingsData::empty;
  bool closeOnSave = false;
  using State = CustomClassFormScreenState;
};

class CustomClassFormScreenState : public ui::State<CustomClassFormScreen> {
 public:
  void initState() override;
  void didUpdateWidget(const CustomClassFormScreen& old) override;
  void dispose() override;
  ui::Widget build(ui::BuildContext& context) override;

 private:
  void onState(ui::BuildContext& context, const CustomClassScreenState& state);
  void afterSave(ui::BuildContext& context, const ScheduleItem& saved);
  void openTermSheet(ui::BuildContext& context);
  ui::Widget form(ui::BuildContext& context, const CustomClassScreenState& state);
  ui::Widget whenSection(ui::BuildContext& context, const CustomClassScreenState& state);
  ui::Widget rotationSlots(ui::BuildContext& context, const CustomClassScreenState& state);
  ui::Widget rangeSection(ui::BuildContext& context, const CustomClassScreenState& state);
  void startTour();
  void onTourStep(const ui::TourStep& step);

  std::shared_ptr<CustomClassScreenCubit> cubit_;
  ui::GlobalKey<ui::FormState> formKey_;
  bool savePressed_ = false;
  ui::GlobalKey<> subjectTourKey_, nameTourKey_;
  std::unique_ptr<FormTour> tour_;
};

}  // namespace plannora
