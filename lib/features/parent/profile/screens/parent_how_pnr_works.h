#pragma once
// ParentHowPnrWorks ("/parent-onboarding-how-pnr-works"): the page that tells a parent what the
// student app does before they sign in. A plain page with two soft blurs in its corners, the
// title "How PNR Works", what the app does for a student, a highlighted line on the parent's
// part, what linking shows them, then "Learn More" (the parent sign-in) and "Skip" (the
// onboarding slides).
//
// Threading: UI loop only.
#include "platform/ui/widget.h"

namespace plannora {

struct ParentHowPnrWorks {
  ui::Key key;
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
