#pragma once
// ReminderNotificationScreen ("/activities-screen/settings-screen/reminder-notification-screen"):
// under the app bar "Reminders", the switches "Reminders", "Sound" and "Vibrate", then the cards
// of class, exam and activity reminders (each, when on, with its lead-time chooser "Remind Me
// Before") and of the daily task reminder (when on, with its time, "6:00 PM" until one is
// chosen). There is no save button: every change is saved half a second after the last one.
// A switch shows on only while the notification permission is granted.
//
// After its first frame it loads the settings and reads the permission; on the first return of
// the app to the foreground it reads the permission again. When the permission is permanently
// denied it offers the system settings ("Enable reminders").
//
// Lifetime: its State holds the cubit registered by ReminderNotificationScreenDependencies.
// Threading: UI loop only.
#include <memory>

#include "platform/ui/binding.h"
#include "platform/ui/state.h"

namespace plannora {

class ReminderNotificationScreenCubit;
class ReminderNotificationScreenViewState;

struct ReminderNotificationScreen {
  ui::Key key;
  using State = ReminderNotificationScreenViewState;
};

class ReminderNotificationScreenViewState : public ui::State<ReminderNotificationScreen>,
                                            public ui::WidgetsBindingObserver {
 public:
  void initState() override;
  void dispose() override;
  ui::Widget build(ui::BuildContext& context) override;
  void didChangeAppLifecycleState(ui::AppLifecycleState state) override;

 private:
  Task<void> offerSettings();
  Task<void> pickTaskTime();

  std::shared_ptr<ReminderNotificationScreenCubit> cubit_;
};

}  // namespace plannora
