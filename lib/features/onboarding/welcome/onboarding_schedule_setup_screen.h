#pragma once
// OnboardingScheduleSetupScreen ("/onboarding-schedule-setup", extra: where to go next): the
// school year's dates and how its classes repeat, before the wizard adds classes. The schedule
// type and its rotation details are the student's general settings (saved as they change);
// "Continue" creates the school year once and then opens the chat or the class form.
//
// Threading: UI loop only.
#include "lib/features/onboarding/welcome/welcome_class_item.h"
#include "platform/ui/state.h"

namespace plannora {

// The school-year check before it is created: the toast text, or none when it may be sent.
std::optional<std::string> schoolYearDatesProblem(const std::optional<DateTime>& start, const std::optional<DateTime>& end);
// The toast of a failed school-year creation: the error without a leading "Exception: ",
// trimmed, or "Couldn’t set up your schedule. Try again." when nothing is left.
std::string schoolYearFailureText(const std::string& error);

class OnboardingScheduleSetupScreenState;

struct OnboardingScheduleSetupScreen {
  ui::Key key;
  OnboardingScheduleSetupNext next = OnboardingScheduleSetupNext::manual;
  using State = OnboardingScheduleSetupScreenState;
};

class OnboardingScheduleSetupScreenState : public ui::State<OnboardingScheduleSetupScreen> {
 public:
  void initState() override;
  ui::Widget build(ui::BuildContext& context) override;
  bool busy() const { return busy_; }

 private:
  void submit();
  Task<void> createYearThenContinue();
  Task<void> pickDate(bool start);
  void continueToClasses();

  bool busy_ = false;
};

}  // namespace plannora
