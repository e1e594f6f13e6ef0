#pragma once
// The first onboarding pages of a person without an account:
//
//   OnboardingInitialScreen          "/onboarding-screen-view": who the app is for. A pending
//                                    parent sign-up link is consumed at once and leads (after
//                                    the first frame) to the parent landing as a parent; a
//                                    mailed link (verification, password reset), pending or
//                                    opened while it shows, opens its page over it.
//   OnboardingNewOrReturningScreen   "/onboarding-new-or-returning-screen": "Set me up" starts
//                                    a guest session (OnboardingStartFlow), "Bring my stuff
//                                    back" goes to sign-in
//   OnboardingGradesIntroScreen      "/onboarding-grades-intro-screen": how it works
//   OnboardingMethodScreen           "/onboarding-method-screen": scan the timetable, or later
//
// Skips lead to the empty save gate. Threading: UI loop only.
#include <memory>
#include <optional>

#include "lib/features/onboarding/onboarding_start_flow.h"
#include "lib/model/core/app_notifiers.h"
#include "platform/ui/state.h"
#include "platform/ui/widget.h"

namespace plannora {

class OnboardingInitialScreenState;
struct OnboardingInitialScreen {
  ui::Key key;
  using State = OnboardingInitialScreenState;
};

class OnboardingInitialScreenState : public ui::State<OnboardingInitialScreen> {
 public:
  void initState() override;
  void dispose() override;
  ui::Widget build(ui::BuildContext& context) override;

 private:
  // A mailed link (e-mail verification, password reset) opened while this page shows, or that
  // opened the app onto it: its page opens over this one.
  void takeMailedLink();

  std::unique_ptr<OnboardingStartFlow> flow_;
  std::shared_ptr<DeepLinkNotifierModel> links_;
  std::optional<ListenerId> linkListener_;
};

class OnboardingNewOrReturningScreenState;
struct OnboardingNewOrReturningScreen {
  ui::Key key;
  using State = OnboardingNewOrReturningScreenState;
};

class OnboardingNewOrReturningScreenState : public ui::State<OnboardingNewOrReturningScreen> {
 public:
  void initState() override;
  ui::Widget build(ui::BuildContext& context) override;
  // "Set me up": the guest session, run in this page's task scope.
  void setMeUp() { launch("set me up", flow_->setMeUp()); }

 private:
  std::unique_ptr<OnboardingStartFlow> flow_;
};

class OnboardingGradesIntroScreenState;
struct OnboardingGradesIntroScreen {
  ui::Key key;
  using State = OnboardingGradesIntroScreenState;
};

class OnboardingGradesIntroScreenState : public ui::State<OnboardingGradesIntroScreen> {
 public:
  void initState() override;
  ui::Widget build(ui::BuildContext& context) override;
};

class OnboardingMethodScreenState;
struct OnboardingMethodScreen {
  ui::Key key;
  using State = OnboardingMethodScreenState;
};

class OnboardingMethodScreenState : public ui::State<OnboardingMethodScreen> {
 public:
  void initState() override;
  ui::Widget build(ui::BuildContext& context) override;
};

// The hooks of the start flow over the app's services and this page's context.
OnboardingStartHooks onboardingStartHooks(ui::StateBase& state);

}  // namespace plannora
