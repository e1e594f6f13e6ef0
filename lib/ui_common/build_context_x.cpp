/*
 * Answers or acts through whatever media query, focus scope or navigator encloses the given
 * context, and keeps no state of its own.
 */
#include "lib/ui_common/build_context_x.h"

#include <cmath>

#include "platform/ui/focus.h"
#include "platform/ui/media_query.h"
#include "platform/ui/navigator.h"

namespace plannora {

bool isTablet(ui::BuildContext& context) {
  const ui::Size size = ui::MediaQuery::of(context).size;
  return std::hypot(size.width, size.height) > 1100;
}

void unFocus(ui::BuildContext& context) { ui::FocusScope::of(context).setFocus(nullptr); }

void closeModalView(ui::BuildContext& context) {
  // The lookup may find no navigator, and then the call does nothing.
  ui::NavigatorState* navigator = ui::Navigator::maybeOf(context);
  if (navigator && navigator->canPop()) navigator->pop();
}

}  // namespace plannora
