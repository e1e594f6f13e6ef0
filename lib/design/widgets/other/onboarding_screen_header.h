#pragma once
// OnboardingScreenHeader: the sign-in screens' header: the book picture under the get-started
// theme's two overlays (340 h tall, the screen's width), the app's logo tile in the middle and,
// when the router can go back, a round back button just below the status bar.
//
//   Column{.children = {OnboardingScreenHeader{}, signInForm}}
//
// Threading: UI loop only.
#include "platform/ui/widget.h"

namespace plannora {

struct OnboardingScreenHeader {
  static constexpr double kHeight = 340;

  ui::Key key;
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
