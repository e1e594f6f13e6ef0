#pragma once
// GlobalSettingsScreen ("/activities-screen/settings-screen"): the settings hub, rows in order:
// Schedule Setup, Personalize, Reminders, Manage Subjects, Dark mode (a switch), Support, About,
// Clear Account Data, Export Schedule as PDF. The dark-mode switch changes the app's theme at
// once (AppCubit), stores it, then saves it on the backend.
//
// Threading: UI loop only.
#include "platform/ui/widget.h"

namespace plannora {

struct GlobalSettingsScreen {
  ui::Key key;
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
