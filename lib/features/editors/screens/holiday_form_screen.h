#pragma once
// HolidayFormScreen: the holiday creation form, the Holiday page of the new-entry hub. NAME,
// DATES (the presets picker), NOTES, COVER PHOTO and "Save <name>", where <name> is what the
// user's settings call a break ("Holiday", "Vacation", "Day Off").
//
// After a save: the toast "Saved", the form cleared, the hub sheet closed when closeOnSave, and
// the new holiday's details opened under the page the create flow started from (that origin is
// consumed), else under the schedule screen.
//
// Lifetime: takes the HolidayScreenCubit that HolidayFormScreenDependencies registered; resets
// it when the last form page goes. Threading: UI loop only.
#include <memory>

#include "lib/features/editors/holiday_screen_cubit.h"
#include "platform/ui/focus.h"
#include "platform/ui/form.h"
#include "platform/ui/key.h"
#include "platform/ui/state.h"

namespace plannora {

class HolidayFormScreenPageState;
struct HolidayFormScreen {
  ui::Key key;
  GlobalSettingsData settings = GlobalSettingsData::makeEmpty();
  bool closeOnSave = false;
  using State = HolidayFormScreenPageState;
};

class HolidayFormScreenPageState : public ui::State<HolidayFormScreen> {
 public:
  void initState() override;
  void didUpdateWidget(const HolidayFormScreen& old) override;
  void dispose() override;
  ui::Widget build(ui::BuildContext& context) override;

 private:
  void afterSave(ui::BuildContext& context, const std::optional<ScheduleItem>& saved);

  std::shared_ptr<HolidayScreenCubit> cubit_;
  ui::GlobalKey<ui::FormState> formKey_;
  ui::FocusNode nameFocus_, notesFocus_;  // the keyboard's "Done" row serves these two
  int pickerGeneration_ = 0;  // a new picker (today, "1 day") after each save
};

}  // namespace plannora
