#pragma once
// The older parent onboarding:
//   ParentOnboardingScreen ("/parent-portal-onboarding-screen"): two steps under a row of step
//     marks (the current one wider), a back arrow from step 2 on and "Skip" (to the loading
//     screen). Step 1 greets the parent and asks "What's your name?"; step 2 shows what the
//     portal does. "Continue" (step 1) validates the form, starts saving the name without
//     waiting and moves on; "Let's go →" (step 2) opens the loading screen.
//   ParentOnboardingLoadingScreen ("/parent-portal-onboarding-loading-screen"): a looping
//     animation over a progress bar that grows by 10 every 200 ms from 0 and never passes 100;
//     at 100 the done view offers "Let's get started 🚀" (the portal's Today tab).
// The phone here has no system back gesture, so there is nothing to block.
//
// Lifecycle: the loading screen's timer stops when the value reaches 100 and in dispose().
// Threading: UI loop only.
#include "platform/core/timer.h"
#include "platform/ui/state.h"
#include "platform/ui/widget.h"

namespace plannora {

struct ParentOnboardingScreen {
  ui::Key key;
  ui::Widget build(ui::BuildContext& context) const;
};

class ParentOnboardingLoadingScreenState;

struct ParentOnboardingLoadingScreen {
  ui::Key key;
  using State = ParentOnboardingLoadingScreenState;
};

class ParentOnboardingLoadingScreenState : public ui::State<ParentOnboardingLoadingScreen> {
 public:
  static constexpr Duration kStep = std::chrono::milliseconds(200);

  void initState() override;
  void dispose() override;
  ui::Widget build(ui::BuildContext& context) override;
  int progress() const { return progress_; }

 private:
  void tick();
  Timer timer_;
  int progress_ = 0;
};

// The next value of the loading bar: 10 more, kept within 0 and 100.
int nextLoadingProgress(int value);

}  // namespace plannora
