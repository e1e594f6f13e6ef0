/*
 * Turns a screen name into a route builder that shows that screen's placeholder, reading the
 * location afresh from the state at each build.
 */
#include "lib/shell/route_page.h"

#include "lib/shell/placeholder_screen.h"

namespace plannora {

ui::GoRouterWidgetBuilder screenPage(std::string screen, std::function<std::string(const ui::GoRouterState&)> detail) {
  return [screen = std::move(screen), detail = std::move(detail)](ui::BuildContext&,
                                                                   const ui::GoRouterState& state) -> ui::Widget {
    // Calling an empty std::function throws, so a missing detail becomes an empty string, for
    // which the placeholder adds no line.
    return PlaceholderScreen{.screen = screen, .route = state.location(), .detail = detail ? detail(state) : ""};
  };
}

}  // namespace plannora
