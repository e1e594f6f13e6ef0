/*
 * Lists the overlays open in a widget test. Routes are gathered by walking the element tree for
 * navigators, nested ones included, and filtering their routes by type; toasts are found as
 * widgets through the tester's finder.
 */
#include "platform/ui/testing/overlay_queries.h"

#include <functional>

#include "platform/ui/navigator.h"
#include "platform/ui/toast.h"

namespace plannora::ui {

namespace {

// Casting a null state gives null, so elements without a state are passed over. Outer navigators
// come before the ones nested in them.
void collectNavigators(Element& element, std::vector<NavigatorState*>& out) {
  if (auto* navigator = dynamic_cast<NavigatorState*>(element.stateBase())) out.push_back(navigator);
  element.visitChildren([&](Element& child) { collectNavigators(child, out); });
}

// The cast also accepts derived classes, so a route is listed under its base types too. Before
// anything is pumped there may be no root, which gives an empty list.
template <class R>
std::vector<R*> openRoutes(WidgetTester& tester) {
  std::vector<R*> found;
  Element* root = tester.binding().rootElement();
  if (!root) return found;
  std::vector<NavigatorState*> navigators;
  collectNavigators(*root, navigators);
  for (NavigatorState* navigator : navigators)
    for (Route* route : navigator->routes())
      if (auto* r = dynamic_cast<R*>(route)) found.push_back(r);
  return found;
}

}  // namespace

std::vector<ModalRoute*> openModalRoutes(WidgetTester& tester) { return openRoutes<ModalRoute>(tester); }
std::vector<DialogRoute*> openDialogs(WidgetTester& tester) { return openRoutes<DialogRoute>(tester); }
std::vector<ModalBottomSheetRoute*> openBottomSheets(WidgetTester& tester) {
  return openRoutes<ModalBottomSheetRoute>(tester);
}
std::vector<PopupMenuRoute*> openMenus(WidgetTester& tester) { return openRoutes<PopupMenuRoute>(tester); }

std::vector<std::string> openToasts(WidgetTester& tester) {
  std::vector<std::string> messages;
  for (Element* e : tester.findAll(find::byType<ToastView>()))
    messages.push_back(e->widget().as<ToastView>()->options.message);
  return messages;
}

}  // namespace plannora::ui
