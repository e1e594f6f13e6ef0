#pragma once
// The wizard's class pages, each given the classes added so far:
//
//   OnboardingManualEntryScreen ("/onboarding-manual-entry")  the class form; "Add to my planner
//       →" creates the class on the backend and opens "Class added!"; "Done" goes to the review
//       (or the loading screen when nothing was added); the AI Scan banner opens the review
//   OnboardingClassAddedScreen ("/onboarding-class-added")    the last class, another one by
//       hand, AI Scan, the chat, or "Open my planner →"
//   OnboardingReviewClassesScreen ("/onboarding-review-classes")  the classes (sample ones when
//       none are given) and "Looks good, let’s go →"; it sends nothing
//
// Threading: UI loop only.
#include <optional>
#include <string>
#include <vector>

#include "lib/features/onboarding/welcome/onboarding_class_form.h"
#include "platform/ui/state.h"

namespace plannora {

using OnboardingClassItems = std::vector<OnboardingReviewClassItem>;

// "Add a class name, at least one day, and which week" (week rotation) or "Add a class name and
// at least one day".
std::string onboardingIncompleteClassText(OnboardingClassRotationMode mode);
// "You’ve added 1 class · More anytime in the app", "... 3 classes ...".
std::string onboardingAddedCountText(std::size_t count);

class OnboardingManualEntryScreenState;

struct OnboardingManualEntryScreen {
  ui::Key key;
  OnboardingClassItems items;
  using State = OnboardingManualEntryScreenState;
};

class OnboardingManualEntryScreenState : public ui::State<OnboardingManualEntryScreen> {
 public:
  ui::Widget build(ui::BuildContext& context) override;
  bool busy() const { return busy_; }

 private:
  void save();
  Task<void> persist(OnboardingReviewClassItem item, std::string rotation);
  Task<void> pickTime(bool start);
  void done();

  ui::TextEditingController name_, teacher_;
  OnboardingClassFormValues values_;
  bool busy_ = false;
};

struct OnboardingClassAddedScreen {
  ui::Key key;
  OnboardingClassItems items;
  ui::Widget build(ui::BuildContext& context) const;
};

struct OnboardingReviewClassesScreen {
  ui::Key key;
  std::optional<OnboardingClassItems> items;
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
