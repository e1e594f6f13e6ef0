#pragma once
// ParentPortalLandingScreen ("/parent-portal-landing-screen"): where a parent starts, and where a
// signed-out parent lands. The parent logo beside "Plannora" and "FOR PARENTS", the title and
// subtitle, "Get started" (the sign-up's account step) and "Already have an account?" "Sign in"
// (the sign-in screen, with the app-wide user type set to parent), over a dark background with
// soft arcs.
//
// Threading: UI loop only.
#include "platform/ui/widget.h"

namespace plannora {

struct ParentPortalLandingScreen {
  ui::Key key;
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
