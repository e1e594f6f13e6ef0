#pragma once
// The "New Time" sheet and the "Times*" list of a rotating class's edit screen.
//
//   NewTimeSheetView         "Cancel" — "New Time" — "Save"; by the rotation kind: the week
//                            ("Rotation Week*") and weekdays of a week rotation, or the day kind
//                            ("Day Type*") and weekdays or rotation letters of a day rotation;
//                            "STARTS" and "ENDS"; "Delete" clears the sheet. "Save" closes the
//                            sheet with the slot when the checks pass.
//   showNewTimeDialog()      opens it for a new slot or an existing one, the day kind locked to
//                            the kind of the slots already there; completes with the slot, or
//                            none when the sheet was closed without saving.
//   RotationalScheduleWidget "Times*", one row per slot (its time range and days; tap to edit,
//                            "Remove" to remove) and the "New Time" field that adds one
//                            ("New Time is required" when there is none). The day-rotation tip
//                            heads the sheet while the guided tour runs.
//
// Lifetime: RotationalScheduleWidget's state owns the wait for the sheet (its task scope
// cancels it when the list goes). Threading: UI loop only.
#include <functional>
#include <optional>
#include <vector>

#include "lib/features/schedule/new_time/rotational_schedule_bottom_sheet_cubit.h"
#include "lib/model/enums/date_format_enum.h"
#include "platform/core/task.h"
#include "platform/ui/form.h"
#include "platform/ui/state.h"

namespace plannora {

struct NewTimeSheetArgs {
  GlobalSettingsData settings = GlobalSettingsData::empty;
  std::optional<NewTimeDayTypeModel> lockedDayType;
  std::optional<RotationalDate> slot;  // none: a new slot
  TimeFormatEnum timeFormat = TimeFormatEnum::jm;
  bool showTip = false;
};

class NewTimeSheetViewState;
struct NewTimeSheetView {
  ui::Key key;
  NewTimeSheetArgs args;
  using State = NewTimeSheetViewState;
};

class NewTimeSheetViewState : public ui::State<NewTimeSheetView> {
 public:
  void initState() override;
  ui::Widget build(ui::BuildContext& context) override;

 private:
  void save(ui::BuildContext& context);
  std::shared_ptr<RotationalScheduleBottomSheetCubit> cubit_;
  ui::GlobalKey<ui::FormState> formKey_;
  bool attempted_ = false;
};

Task<std::optional<RotationalNewTimeSelectedModelWithType>> showNewTimeDialog(ui::BuildContext& context,
                                                                             NewTimeSheetArgs args);

// The day-rotation tip: what a day-rotation time is, with a close button.
struct RotationalTutorialView {
  ui::Key key;
  std::function<void()> onClose;
  ui::Widget build(ui::BuildContext& context) const;
};

class RotationalScheduleWidgetState;
struct RotationalScheduleWidget {
  ui::Key key;
  std::vector<RotationalDate> slots;
  GlobalSettingsData settings = GlobalSettingsData::empty;
  TimeFormatEnum timeFormat = TimeFormatEnum::jm;
  bool isCreateTutorialShow = false;
  std::function<void(const RotationalNewTimeSelectedModelWithType&)> onSave;
  std::function<void(const RotationalDate&, const RotationalNewTimeSelectedModelWithType&)> onUpdate;
  std::function<void(const RotationalDate&)> onRemove;
  using State = RotationalScheduleWidgetState;
};

class RotationalScheduleWidgetState : public ui::State<RotationalScheduleWidget> {
 public:
  ui::Widget build(ui::BuildContext& context) override;

 private:
  void open(ui::BuildContext& context, std::optional<RotationalDate> slot);
};

}  // namespace plannora
