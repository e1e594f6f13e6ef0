/*
 * Routes learn their position by asking the navigator that holds them, redraw by marking their
 * overlay entries dirty, and are found from a build context through the RouteScope that scoped()
 * puts above their content. PageRoute adds a replaceable page: swapping it and marking the entries
 * is enough, since the route object and its entries stay the same.
 */
#include "platform/ui/route.h"

#include "platform/ui/navigator.h"

namespace plannora::ui {

Route::Route(RouteSettings settings) : settings_(std::move(settings)) {}

bool Route::isCurrent() const { return navigator_ && navigator_->currentRoute() == this; }

bool Route::isFirst() const {
  if (!navigator_) return false;
  auto routes = navigator_->routes();
  return !routes.empty() && routes.front() == this;
}

void Route::changedInternalState() {
  for (auto& e : entries_) e->markNeedsBuild();
}

Route* Route::of(BuildContext& context) {
  const RouteScope* scope = context.dependOnInheritedWidgetOfExactType<RouteScope>();
  return scope ? scope->route : nullptr;
}

Widget Route::scoped(Widget child) { return RouteScope{.route = this, .child = std::move(child)}; }

PageRoute::PageRoute(Page page) : Route(RouteSettings{page.name, page.arguments}), page_(std::move(page)) {
  // A page without a result keeps the one the base class created, so there is still something to
  // await.
  if (page_.result) setResult(page_.result);
}

void PageRoute::updatePage(Page page) {
  page_ = std::move(page);
  changedInternalState();
}

std::vector<std::shared_ptr<OverlayEntry>> PageRoute::createOverlayEntries() {
  // The builder reads page_ at build time, so updatePage() shows the new child.
  return {OverlayEntry::create([this](BuildContext&) { return scoped(page_.child); }, /*opaque=*/true,
                               /*maintainState=*/true)};
}

}  // namespace plannora::ui
