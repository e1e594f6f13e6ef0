#pragma once
// The one-time dialogs that close the onboarding on the first home visit after it.
//
// ScanOnboardingAllSetHelper::checkAndShow(context): consumes the save gate's flags
// ("__scan_onboarding_all_set_pending__" and its two companions) from the preference service;
// nothing pending, or no preference service -> nothing. Path "empty" -> the skipped-setup popup,
// any other path -> the all-set dialog with that path and the reminders flag. The flags are
// consumed even when no dialog can be shown.
//
// All-set dialog (showOnboardingAllSetDialog): 🎉 "You're all set!", the recap rows (the
// reminders row only when reminders were switched on), a testimonial, "Quick one — how'd you
// find us?" with five single-choice chips (each tap selects it and logs "attribution_answered"
// with the chip's key) and "Take me to my week", which logs "onboarding_completed" (path, total
// duration and step count of the onboarding session) and closes it.
//
// Skipped-setup popup (showOnboardingSkipPopupDialog): logs "skip_popup_shown"; "Let's sort your
// week" with three numbered steps, a rating badge and a review; "Scan my timetable" closes it and
// opens "/onboarding-camera-screen?onboarding=false"; "I'll add my classes myself" logs
// "skip_popup_choice" (manual) and closes it. However it closes, "skip_popup_choice" (dismiss)
// is logged.
//
// Both use a black barrier at 50 % and log through the app's analytics service when registered.
// Threading: UI loop only.
#include <string>

#include "platform/ui/widget.h"

namespace plannora {

struct ScanOnboardingAllSetHelper {
  static void checkAndShow(ui::BuildContext& context);
};

void showOnboardingAllSetDialog(ui::BuildContext& context, const std::string& path, bool remindersEnabled);
void showOnboardingSkipPopupDialog(ui::BuildContext& context);

}  // namespace plannora
