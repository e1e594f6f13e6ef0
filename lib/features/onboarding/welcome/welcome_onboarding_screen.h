#pragma once
// WelcomeOnboardingScreen ("/app-onboarding-screen"): the older first-run wizard for a signed-in
// student. Step 1 asks the first name (saved to the profile), step 2 what they study, step 3
// how to get the schedule in: "Scan with AI" ("/scan-schedule?onboarding=true"), "Chat with AI"
// or "Type it in" (the schedule set-up, then the chat or the class form), or "I’ll set up later
// →" (the loading screen). "Skip", and back on the first step, go home and leave the home tour
// to start.
//
// Threading: UI loop only.
#include "platform/core/date_time.h"
#include "platform/ui/state.h"

namespace plannora {

class WelcomeOnboardingScreenState;

struct WelcomeOnboardingScreen {
  ui::Key key;
  using State = WelcomeOnboardingScreenState;
};

class WelcomeOnboardingScreenState : public ui::State<WelcomeOnboardingScreen> {
 public:
  void initState() override;
  ui::Widget build(ui::BuildContext& context) override;

 private:
  void onContinue();
  void goHome();
  ui::Widget nameStep(ui::BuildContext& context);
  ui::Widget studyStep(ui::BuildContext& context);
  ui::Widget scheduleStep(ui::BuildContext& context);

  DateTime openedAt_ = DateTime::now();
  DateTime stepShownAt_ = DateTime::now();
  bool nameTried_ = false;
};

// Records the home tour's start (last action: the first-run onboarding; next: the home tour,
// its first section) and goes to "/home-screen".
void startHomeTourAndGoHome(ui::BuildContext& context);

}  // namespace plannora
