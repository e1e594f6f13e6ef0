#pragma once
// ExamsFormScreen: the exam creation form, the Exams page of the new-entry hub. EXAM NAME,
// SUBJECT, TYPE, WHEN (date and time), DURATION (5 to 2880 minutes in steps of 5), WHERE (room
// and seat, or link and platform), NOTES and "Save Exam" beside Cancel (which asks first).
//
// After a save: the toast "Saved", the form cleared, the new exam's details opened under the
// page the create flow started from (that origin is consumed), else on their own, and the hub
// sheet closed when closeOnSave. A failed save shows its message and keeps the form.
//
// Lifetime: takes the ExamsScreenCubit that ExamsFormScreenDependencies registered and resets
// it when the last form page goes. Threading: UI loop only.
#include <memory>
#include <vector>

#include "lib/features/editors/exams_screen_cubit.h"
#include "platform/ui/form.h"
#include "platform/ui/key.h"
#include "platform/ui/state.h"

namespace plannora {

class ExamsFormScreenState;
struct ExamsFormScreen {
  ui::Key key;
  std::vector<SubjectModel> subjects;
  GlobalSettingsData settings = GlobalSettingsData::makeEmpty();
  bool closeOnSave = false;
  using State = ExamsFormScreenState;
};

class ExamsFormScreenState : public ui::State<ExamsFormScreen> {
 public:
  void initState() override;
  void didUpdateWidget(const ExamsFormScreen& old) override;
  void dispose() override;
  ui::Widget build(ui::BuildContext& context) override;

 private:
  void afterSave(ui::BuildContext& context, const std::optional<ScheduleItem>& saved);
  ui::Widget form(ui::BuildContext& context, const ExamsScreenState& state);

  std::shared_ptr<ExamsScreenCubit> cubit_;
  ui::GlobalKey<ui::FormState> formKey_;
  int generation_ = 0;  // new pickers after each save
};

}  // namespace plannora
