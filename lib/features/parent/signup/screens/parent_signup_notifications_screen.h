#pragma once
// ParentSignupNotificationsScreen ("/parent-signup-notifications-screen", extra: the linked
// student's name, "" when none; step 7 of 8): when the portal will write. "Turn on
// notifications" asks the system for the permission and, whatever the answer, switches the
// weekly digest on and saves it at once; "Not Now" goes on without asking. Both open the all-set
// step with the name.
//
// The screen owns its AlertsRemindersCubit (over the route's reminder scope), loading the current
// settings as it is made, and closes it in dispose().
// Threading: UI loop only.
#include <memory>
#include <string>

#include "platform/ui/state.h"

namespace plannora {

class AlertsRemindersCubit;
class ParentSignupNotificationsScreenState;

struct ParentSignupNotificationsScreen {
  ui::Key key;
  std::string studentName;
  using State = ParentSignupNotificationsScreenState;
};

class ParentSignupNotificationsScreenState : public ui::State<ParentSignupNotificationsScreen> {
 public:
  void initState() override;
  void dispose() override;
  ui::Widget build(ui::BuildContext& context) override;

 private:
  Task<void> turnOn();
  void next();
  std::shared_ptr<AlertsRemindersCubit> alerts_;
  bool asking_ = false;
};

// "Mia’s connected. Expect one message a week, for the whole family." / without a name the
// sentence alone.
std::string notificationsSubtitle(const std::string& studentName);

}  // namespace plannora
