#pragma once
// XtraFormScreen: the activity creation form, the Activities page of the new-entry hub. Type
// chips (Academic, Non-Academic), NAME, the violet colour note, DETAILS, OCCURS; while
// "Repeating" START TIME / END TIME and the repeat panel, while "Once" WHEN (date, start and
// end time); Photo and "Save Activity".
//
// After a save: the toast "Saved", the form cleared (a new repeat panel), the hub sheet closed
// when closeOnSave, and the new activity's details opened under the page the create flow
// started from (that origin is consumed), else on their own.
//
// UpdateXtraFormScreen ("/update-xtra-screen", argument UpdateScheduleScreenRouteArguments):
// the same sections with the occurrence shown but not changeable; one occurrence of a
// repeating activity shows only its two times, the whole series the times and the repeat
// panel. "Update Activity" sends what changed; "Delete" asks, then removes the occurrence or
// the series. Both go back to the arguments' return path.
//
// Lifetime: each takes the cubit its dependency scope registered and owns the repeat panel's
// state holder (closed on dispose). Threading: UI loop only.
#include <memory>

#include "lib/features/editors/repeat_setting_bottom_sheet_cubit.h"
#include "lib/features/editors/xtra_screen_cubit.h"
#include "lib/model/records/route_arguments.h"
#include "platform/ui/focus.h"
#include "platform/ui/form.h"
#include "platform/ui/key.h"
#include "platform/ui/state.h"

namespace plannora {

// The violet "#8A6FE0" dot and text saying activities have no colour to pick.
struct XtraColourInfoBanner {
  ui::Key key;
  ui::Widget build(ui::BuildContext& context) const;
};

class XtraFormScreenState;
struct XtraFormScreen {
  ui::Key key;
  GlobalSettingsData settings = GlobalSettingsData::makeEmpty();
  bool closeOnSave = false;
  using State = XtraFormScreenState;
};

class XtraFormScreenState : public ui::State<XtraFormScreen> {
 public:
  void initState() override;
  void didUpdateWidget(const XtraFormScreen& old) override;
  void dispose() override;
  ui::Widget build(ui::BuildContext& context) override;

 private:
  void newPanel();
  void afterSave(ui::BuildContext& context, const std::optional<ScheduleItem>& saved);
  ui::Widget form(ui::BuildContext& context, const XtraScreenState& state);

  std::shared_ptr<XtraScreenCubit> cubit_;
  std::shared_ptr<RepeatSettingBottomSheetCubit> panel_;
  ui::GlobalKey<ui::FormState> formKey_;
  int panelGeneration_ = 0;  // new pickers and panel after each save
  ui::FocusNode nameFocus_, detailsFocus_;  // the keyboard's "Done" row serves these two
};

class UpdateXtraFormScreenState;
struct UpdateXtraFormScreen {
  ui::Key key;
  UpdateScheduleScreenRouteArguments arguments;
  using State = UpdateXtraFormScreenState;
};

class UpdateXtraFormScreenState : public ui::State<UpdateXtraFormScreen> {
 public:
  void initState() override;
  void dispose() override;
  ui::Widget build(ui::BuildContext& context) override;

 private:
  ui::Widget form(ui::BuildContext& context, const UpdateXtraScreenState& state);

  std::shared_ptr<UpdateXtraScreenCubit> cubit_;
  std::shared_ptr<RepeatSettingBottomSheetCubit> panel_;
  ui::GlobalKey<ui::FormState> formKey_;
};

}  // namespace plannora
