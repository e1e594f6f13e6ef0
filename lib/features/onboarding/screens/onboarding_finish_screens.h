#pragma once
// The last onboarding pages:
//
//   OnboardingRevealScreen         "/onboarding-reveal-screen": "Add my schedule" sends the
//                                  reviewed classes that came from the photo to the backend,
//                                  which builds the week; then the reminder question (once per
//                                  device) or straight on
//   OnboardingNotifyScreen         "/onboarding-notify-screen": reminders yes or not now, over
//                                  the calendar preview
//   OnboardingSaveGateScreen       "/onboarding-save-gate-screen" (extra: reminders enabled):
//                                  save the week in an account
//   OnboardingSaveGateEmptyScreen  "/onboarding-save-gate-empty-screen": an account without a
//                                  week
//
// continueAfterScan(context, remindersEnabled): a guest goes to the save gate; a person who
// already has an account goes home, with the schedule, the dashboard and the calendar told to
// refresh.
//
// Threading: UI loop only; requests run in the page's task scope.
#include "platform/core/task.h"
#include "platform/ui/state.h"
#include "platform/ui/widget.h"

namespace plannora {

Task<void> continueAfterScan(ui::StateBase& page, bool remindersEnabled);

class OnboardingRevealScreenState;
struct OnboardingRevealScreen {
  ui::Key key;
  using State = OnboardingRevealScreenState;
};

class OnboardingRevealScreenState : public ui::State<OnboardingRevealScreen> {
 public:
  ui::Widget build(ui::BuildContext& context) override;
  void addSchedule();
  bool busy() const { return busy_; }

 private:
  Task<void> onAddSchedule();
  bool busy_ = false;
};

class OnboardingNotifyScreenState;
struct OnboardingNotifyScreen {
  ui::Key key;
  using State = OnboardingNotifyScreenState;
};

class OnboardingNotifyScreenState : public ui::State<OnboardingNotifyScreen> {
 public:
  void initState() override;
  ui::Widget build(ui::BuildContext& context) override;
  void answer(bool yes);

 private:
  Task<void> onAnswer(bool yes);
  bool answering_ = false;
};

struct OnboardingSaveGateScreen {
  ui::Key key;
  bool remindersEnabled = false;
  bool empty = false;  // the gate of a person who skipped the scan
  ui::Widget build(ui::BuildContext& context) const;
};

class OnboardingSaveGateBodyState;
struct OnboardingSaveGateBody {
  ui::Key key;
  bool remindersEnabled = false;
  bool empty = false;
  using State = OnboardingSaveGateBodyState;
};

class OnboardingSaveGateBodyState : public ui::State<OnboardingSaveGateBody> {
 public:
  void initState() override;
  ui::Widget build(ui::BuildContext& context) override;
};

}  // namespace plannora
