#pragma once
// AlertsRemindersPage: "Alerts & reminders". It makes its own AlertsRemindersCubit from the
// registered use cases (or takes `cubit`, for the tester) and loads the choices: a spinner
// while loading, then the five alert cards and the quiet-hours card. A load that fails shows
// its message with "Try again" instead of cards that would show values the service never sent;
// a save that fails is said in a toast (the cubit has put the last saved choices back).
//
// Lifecycle: the cubit closes with the page, which still sends a pending change.
// Threading: UI loop only.
#include <memory>

#include "lib/features/parent/alerts/alerts_reminders_cubit.h"
#include "platform/ui/state.h"

namespace plannora {

class AlertsRemindersPageState;

struct AlertsRemindersPage {
  ui::Key key;
  std::shared_ptr<AlertsRemindersCubit> cubit;  // none: made from the registered use cases
  using State = AlertsRemindersPageState;
};

class AlertsRemindersPageState : public ui::State<AlertsRemindersPage> {
 public:
  void initState() override;
  void dispose() override;
  ui::Widget build(ui::BuildContext& context) override;

 private:
  std::shared_ptr<AlertsRemindersCubit> cubit_;
};

}  // namespace plannora
