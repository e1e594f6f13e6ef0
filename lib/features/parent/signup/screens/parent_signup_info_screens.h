#pragma once
// The steps of the parent sign-up that only inform:
//   ParentSignupWhyFamiliesScreen ("/parent-signup-why-families-screen", step 3): why families
//     use the app, four benefit cards; "Continue" opens the connect-child step (from onboarding).
//   ParentSignupLinkedScreen ("/parent-signup-linked-screen", step 6): "You’re linked." with the
//     student's initials; "Add another child" closes with false (back to the invite screen);
//     "Continue" (sign-up) replaces it with the notifications step for the student, "Done"
//     (elsewhere) closes with true.
//   ParentSignupAllSetScreen ("/parent-signup-all-set-screen", step 8): what to expect;
//     "Take me home" opens the portal, clearing the flow.
//
// Threading: UI loop only.
#include <string>

#include "lib/features/parent/common/parent_signup_args.h"
#include "platform/ui/widget.h"

namespace plannora {

struct ParentSignupWhyFamiliesScreen {
  ui::Key key;
  ui::Widget build(ui::BuildContext& context) const;
};

struct ParentSignupLinkedScreen {
  ui::Key key;
  ParentSignupLinkedArgs args;
  ui::Widget build(ui::BuildContext& context) const;
};

struct ParentSignupAllSetScreen {
  ui::Key key;
  std::string studentName;  // "" when no student was linked
  ui::Widget build(ui::BuildContext& context) const;
};

// "See what Mia has on — in 10 seconds." / "See what your child has on — in 10 seconds."
std::string allSetFirstLine(const std::string& studentName);

}  // namespace plannora
