#pragma once
// OnboardingEmailSignupScreen ("/onboarding-email-signup-screen"): name, e-mail and password,
// and "Send code & save". The button waits for a name, a valid address and a valid password.
//
// A guest (the week was built before any account) is turned into the account ("/guest/signup"),
// keeping what was built: an address still to be confirmed opens the code page (the guest
// session ends when the code is confirmed, so leaving the code step keeps it); an address already confirmed signs the person in at once (tokens, user record, time
// zone and analytics identity) and goes home. Without a guest session the regular sign-up runs
// and the code page follows; an address that has an account opens "/account-already-exists-screen".
//
// Threading: UI loop only; the request runs in the page's task scope.
#include "platform/ui/state.h"
#include "platform/ui/text_editing_controller.h"
#include "platform/ui/widget.h"

namespace plannora {

inline constexpr const char* kEmailSignupCodeNote =
    "No re-typed password. We'll email you a 4-digit code once, just to confirm the address is yours.";

class OnboardingEmailSignupScreenState;
struct OnboardingEmailSignupScreen {
  ui::Key key;
  using State = OnboardingEmailSignupScreenState;
};

class OnboardingEmailSignupScreenState : public ui::State<OnboardingEmailSignupScreen> {
 public:
  void initState() override;
  void dispose() override;
  ui::Widget build(ui::BuildContext& context) override;
  bool canSubmit() const;
  void submit();

 private:
  Task<void> onSubmit();
  ui::TextEditingController name_, email_, password_;
  ListenerId nameListener_ = 0, emailListener_ = 0, passwordListener_ = 0;
  bool submitting_ = false;
  bool tried_ = false;  // the field errors show after the first attempt
};

}  // namespace plannora
