#pragma once
// clearHomeWidgetData: the signed-in user's data in the home-screen widgets: the day snapshots,
// the due-task list (it holds task titles) and the next task become empty, and every widget
// redraws (each kind, even when a step before failed); the class Live Activity is ended. The
// widget settings, the theme and the focus-timer keys stay.
// Used by every sign-out (the user's own, account deletion and the forced one).
//
// Threading: UI loop only.
#include "platform/device/app_group_store.h"

namespace plannora {

void clearHomeWidgetData(AppGroupStore& store);

}  // namespace plannora
