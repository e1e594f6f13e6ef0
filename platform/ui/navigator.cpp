/*
 * Keeps a navigator's stack of routes, with the top at the back of history_, in step with the
 * declared pages, the overlay and the observers. A route enters through install, which creates its
 * overlay entries, and leaves through retire, which takes them out and completes its result.
 * Methods that change a live stack update history_, retire what left, call syncOverlay and notify
 * last, so observers see the finished stack. Page routes are matched by key when the widget
 * updates; pageless ones are pushed and popped directly.
 */
#include "platform/ui/navigator.h"

#include <algorithm>
#include <unordered_map>

namespace plannora::ui {

NavigatorState& Navigator::of(BuildContext& context, bool rootNavigator) {
  NavigatorState* n = maybeOf(context, rootNavigator);
  if (!n) throw InheritedNotFound("No Navigator above this widget: show it inside the app's router or a Navigator");
  return *n;
}

NavigatorState* Navigator::maybeOf(BuildContext& context, bool rootNavigator) {
  // The navigator's own context (reached through its key) means that navigator, not the one
  // around it; only a request for the root looks further up.
  auto* element = dynamic_cast<Element*>(&context);
  NavigatorState* own = element ? dynamic_cast<NavigatorState*>(element->stateBase()) : nullptr;
  if (rootNavigator) {
    // Null means no navigator lies above, so the context's own one, if it has one, is the
    // outermost.
    NavigatorState* root = context.findRootAncestorStateOfType<NavigatorState>();
    return root ? root : own;
  }
  return own ? own : context.findAncestorStateOfType<NavigatorState>();
}

bool Navigator::canPop(BuildContext& context) {
  NavigatorState* n = maybeOf(context);
  return n && n->canPop();
}

bool Navigator::pop(BuildContext& context, std::any result) { return of(context).pop(std::move(result)); }

std::vector<Route*> NavigatorState::routes() const {
  std::vector<Route*> out;
  for (const auto& r : history_) out.push_back(r.get());
  return out;
}

void NavigatorState::install(Route& route, bool pageBased) {
  // retire clears navigator_ but leaves the result completed, so the second test is what rejects a
  // route that was already removed.
  if (route.navigator_ || route.result()->isCompleted())
    throw LifecycleError("a Route was pushed twice: create a new route object for every push");
  route.navigator_ = this;
  route.pageBased_ = pageBased;
  route.entries_ = route.createOverlayEntries();
}

void NavigatorState::retire(std::shared_ptr<Route> route, std::any result) {
  for (auto& e : route->entries_) e->remove();
  route->entries_.clear();
  route->navigator_ = nullptr;
  route->result()->complete(std::move(result));
}

std::vector<std::shared_ptr<OverlayEntry>> NavigatorState::allEntries() const {
  std::vector<std::shared_ptr<OverlayEntry>> out;
  for (const auto& r : history_) out.insert(out.end(), r->entries_.begin(), r->entries_.end());
  return out;
}

// rearrange keeps entries it isn't given above the given ones, so a leaving route must be retired
// first or its layers would stay on top. Without an overlay yet this does nothing; build hands the
// entries over instead.
void NavigatorState::syncOverlay() {
  if (OverlayState* o = overlay()) o->rearrange(allEntries());
}

void NavigatorState::initState() {
  for (const Page& p : widget().pages) {
    auto route = std::make_shared<PageRoute>(p);
    install(*route, true);
    history_.push_back(route);
  }
  // A separate loop, so observers hear the pushes bottom to top with the whole stack in place.
  for (std::size_t i = 0; i < history_.size(); ++i)
    notify([&](NavigatorObserver& o) { o.didPush(*history_[i], below(i)); });
}

void NavigatorState::didUpdateWidget(const Navigator&) {
  std::unordered_map<std::string, std::size_t> oldIndex;
  for (std::size_t i = 0; i < history_.size(); ++i)
    if (history_[i]->pageBased_) oldIndex.emplace(history_[i]->page()->key, i);

  std::vector<std::shared_ptr<Route>> next;
  std::vector<bool> kept(history_.size(), false);
  std::vector<std::shared_ptr<Route>> added;
  for (const Page& p : widget().pages) {
    // A repeated key matches only once; the second page with it gets a new route.
    if (auto it = oldIndex.find(p.key); it != oldIndex.end() && !kept[it->second]) {
      std::size_t i = it->second;
      static_cast<PageRoute&>(*history_[i]).updatePage(p);
      next.push_back(history_[i]);
      kept[i] = true;
      // The pageless routes above this page stay with it.
      for (std::size_t j = i + 1; j < history_.size() && !history_[j]->pageBased_; ++j) {
        next.push_back(history_[j]);
        kept[j] = true;
      }
    } else {
      auto route = std::make_shared<PageRoute>(p);
      install(*route, true);
      next.push_back(route);
      added.push_back(route);
    }
  }
  std::vector<std::pair<std::shared_ptr<Route>, std::size_t>> removed;
  for (std::size_t i = history_.size(); i-- > 0;)
    if (!kept[i]) removed.emplace_back(history_[i], i);

  auto old = std::move(history_);
  history_ = std::move(next);
  for (auto& [route, i] : removed) retire(route, {});
  syncOverlay();

  auto indexOf = [&](const Route* r) {
    return static_cast<std::size_t>(std::find_if(history_.begin(), history_.end(),
                                                 [&](const auto& h) { return h.get() == r; }) -
                                    history_.begin());
  };
  // One route swapped for another at the same index is reported as a replacement. From [A, dialog,
  // B], pages A, C give [A, dialog, C]: B left index 2 and C took it. Pages C, A give [C, A,
  // dialog], so observers hear didRemove for B, then didPush for C.
  if (removed.size() == 1 && added.size() == 1 && indexOf(added[0].get()) == removed[0].second) {
    notify([&](NavigatorObserver& o) { o.didReplace(added[0].get(), removed[0].first.get()); });
    return;
  }
  for (auto& [route, i] : removed) {
    // Taken from the old stack, so it may be a route that was removed too; old keeps it alive
    // during the calls.
    Route* previous = i > 0 ? old[i - 1].get() : nullptr;
    notify([&](NavigatorObserver& o) { o.didRemove(*route, previous); });
  }
  for (auto& route : added) {
    std::size_t i = indexOf(route.get());
    notify([&](NavigatorObserver& o) { o.didPush(*route, below(i)); });
  }
}

void NavigatorState::dispose() {
  auto routes = std::move(history_);
  history_.clear();
  for (auto it = routes.rbegin(); it != routes.rend(); ++it) retire(*it, {});
}

// The overlay reads initialEntries only when its state is created; later changes reach it through
// syncOverlay.
Widget NavigatorState::build(BuildContext&) { return Overlay{.key = overlayKey_, .initialEntries = allEntries()}; }

void NavigatorState::pushRoute(std::shared_ptr<Route> route) {
  install(*route, false);
  // Read before the push, while the covered route is still on top.
  Route* previous = currentRoute();
  history_.push_back(route);
  syncOverlay();
  notify([&](NavigatorObserver& o) { o.didPush(*route, previous); });
}

void NavigatorState::replaceTop(std::shared_ptr<Route> route, std::any result) {
  if (history_.empty()) {
    pushRoute(std::move(route));
    return;
  }
  install(*route, false);
  auto old = history_.back();
  history_.back() = route;
  retire(old, std::move(result));
  syncOverlay();
  notify([&](NavigatorObserver& o) { o.didReplace(route.get(), old.get()); });
}

bool NavigatorState::pop(std::any result) {
  if (!canPop()) return false;
  auto top = history_.back();
  if (top->pageBased_) {
    // Without onPopPage a page route can't be popped. If the owner agrees but rebuilds later, the
    // route leaves below, and a page still listed then would get a new route.
    if (!widget().onPopPage || !widget().onPopPage(*top, result)) return false;
    // The owner may have rebuilt synchronously and dropped the page already.
    if (history_.empty() || history_.back() != top) return true;
  }
  history_.pop_back();
  retire(top, std::move(result));
  syncOverlay();
  Route* previous = currentRoute();
  notify([&](NavigatorObserver& o) { o.didPop(*top, previous); });
  return true;
}

void NavigatorState::popUntil(const std::function<bool(const Route&)>& predicate) {
  // A refused pop leaves the top unchanged, so the loop must stop there or it would never end.
  while (!history_.empty() && !predicate(*history_.back()))
    if (!pop()) break;
}

void NavigatorState::removeRoute(Route& route, std::any result) {
  auto it = std::find_if(history_.begin(), history_.end(), [&](const auto& r) { return r.get() == &route; });
  if (it == history_.end()) return;
  if (it + 1 == history_.end()) {
    if (!route.pageBased_) {
      pop(std::move(result));
      return;
    }
  }
  // Holds the route past the erase, which drops the stack's own reference, so that retire and the
  // observers can still use it.
  auto keep = *it;
  Route* previous = it == history_.begin() ? nullptr : (it - 1)->get();
  history_.erase(it);
  retire(keep, std::move(result));
  syncOverlay();
  notify([&](NavigatorObserver& o) { o.didRemove(*keep, previous); });
}

}  // namespace plannora::ui
