#pragma once
// OnboardingSlidesScreen ("/onboarding-slides-screen"): the parent's "how it works" slides. The
// slide set is read once, when the screen starts, from remote configuration (which falls back
// to its three built-in slides); each page shows the slide's title, subtitle and picture, a
// page indicator follows the current page, and a round button opens the parent sign-in from
// any page.
//
// Lifetime: the page controller goes with the screen. Threading: UI loop only.
#include "lib/model/records/app_tutorial_model.h"
#include "platform/ui/page_view.h"
#include "platform/ui/state.h"

namespace plannora {

class OnboardingSlidesScreenState;

struct OnboardingSlidesScreen {
  ui::Key key;
  using State = OnboardingSlidesScreenState;
};

class OnboardingSlidesScreenState : public ui::State<OnboardingSlidesScreen> {
 public:
  void initState() override;
  ui::Widget build(ui::BuildContext& context) override;
  int currentPage() const { return currentPage_; }
  const OnboardingSlides& slides() const { return slides_; }

 private:
  OnboardingSlides slides_;
  ui::PageController pages_{0};
  int currentPage_ = 0;
};

}  // namespace plannora
