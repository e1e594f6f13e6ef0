#pragma once
// PlaceholderScreen: the page a route shows while its real screen is not built yet. It names
// the screen and the route it was reached by, and offers a way back when the page can pop, so
// every path of the route table can be opened and left again.
//
//   GoRoute{.path = "/login-screen", .name = "/login-screen",
//           .builder = [](BuildContext&, const GoRouterState& s) -> Widget {
//             return PlaceholderScreen{.screen = "LoginScreen", .route = s.matchedLocation};
//           }}
//
// Lifetime: an immutable widget. Threading: UI loop only.
#include <string>

#include "platform/ui/widget.h"

namespace plannora {

struct PlaceholderScreen {
  ui::Key key;
  std::string screen;  // the screen's class name, e.g. "LoginScreen"
  std::string route;   // the location it was opened at
  std::string detail;  // an optional line about its arguments
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
