#pragma once
// WelcomeOnboardingLoadingAndSuccessScreen ("/welcome-onboarding-loading-screen"): "Smart
// schedule in progress..." with a progress bar that rises by 10 every 200 ms; at 100 it turns
// into "You’re all set! ✨" with the classes created, the reminders and the assistant, and "Let’s
// get started 🚀", which asks whether to take the quick walkthrough before going home.
//
// Threading: UI loop only.
#include <functional>

#include "platform/core/date_time.h"
#include "platform/core/timer.h"
#include "platform/ui/state.h"

namespace plannora {

// "Want a Quick Walkthrough?": "Continue Tutorial" starts the home tour, "Skip" finishes the
// tour; both go to "/home-screen".
void showTutorialSkipDialogView(ui::BuildContext& context);

// A "Skip" that runs the action it is given (a guided tour's own end, e.g. marking its step
// seen); without one it finishes the app tutorial and goes home.
struct TutorialSkipButton {
  ui::Key key;
  std::function<void()> onSkip;
  ui::Widget build(ui::BuildContext& context) const;
};

class WelcomeOnboardingLoadingAndSuccessScreenState;

struct WelcomeOnboardingLoadingAndSuccessScreen {
  ui::Key key;
  using State = WelcomeOnboardingLoadingAndSuccessScreenState;
};

class WelcomeOnboardingLoadingAndSuccessScreenState : public ui::State<WelcomeOnboardingLoadingAndSuccessScreen> {
 public:
  void initState() override;
  void dispose() override;
  ui::Widget build(ui::BuildContext& context) override;
  int progress() const { return progress_; }

 private:
  void tick();
  ui::Widget loading(ui::BuildContext& context);
  ui::Widget success(ui::BuildContext& context);

  int progress_ = 0;
  int classes_ = 0;
  Timer ticker_;
  DateTime openedAt_ = DateTime::now();
};

}  // namespace plannora
