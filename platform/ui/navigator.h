// Navigator: a stack of routes shown in an Overlay. Pages (declarative, usually from the
// router) give the page routes; pageless routes (dialogs, sheets, menus) are pushed above them
// and stay attached to the page below: when that page goes, they go too.
//
//   Navigator{.key = rootKey, .pages = {...}, .onPopPage = ..., .observers = {analytics}}
//   co_await Navigator::of(context).push<bool>(std::make_shared<DialogRoute>(...));
//   Navigator::pop(context, true);
//
// Popping a page route asks the owner of the pages (`onPopPage`); the owner removes the page
// and rebuilds. Every route that leaves completes its result: with the popped value, or with
// none when removed. Observers hear didPush / didPop / didReplace / didRemove.
//
// Lifetime: the state owns its routes; routes still open when the navigator goes are removed
// (results completed with none). Threading: UI loop only.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/route.h"

namespace plannora::ui {

class NavigatorObserver {
 public:
  virtual ~NavigatorObserver() = default;
  virtual void didPush(Route& /*route*/, Route* /*previousRoute*/) {}
  virtual void didPop(Route& /*route*/, Route* /*previousRoute*/) {}
  virtual void didReplace(Route* /*newRoute*/, Route* /*oldRoute*/) {}
  virtual void didRemove(Route& /*route*/, Route* /*previousRoute*/) {}
};

class NavigatorState;

struct Navigator {
  Key key;
  std::vector<Page> pages;
  // Asked when the top page route is popped; return true after removing the page.
  std::function<bool(Route& route, const std::any& result)> onPopPage;
  std::vector<std::shared_ptr<NavigatorObserver>> observers;
  using State = NavigatorState;

  // The nearest navigator (the outermost with rootNavigator). Throws InheritedNotFound.
  static NavigatorState& of(BuildContext& context, bool rootNavigator = false);
  static NavigatorState* maybeOf(BuildContext& context, bool rootNavigator = false);
  static bool canPop(BuildContext& context);
  static bool pop(BuildContext& context, std::any result = {});
};

class NavigatorState : public State<Navigator> {
 public:
  // Pushes a route above the current one; the task waits for its result (as a T).
  template <class T = std::any>
  Task<std::optional<T>> push(std::shared_ptr<Route> route) {
    auto result = route->result();
    pushRoute(std::move(route));
    return awaitResult<T>(std::move(result));
  }
  void pushRoute(std::shared_ptr<Route> route);
  // Replaces the current route; the old one completes with `result`.
  template <class T = std::any>
  Task<std::optional<T>> pushReplacement(std::shared_ptr<Route> route, std::any result = {}) {
    auto r = route->result();
    replaceTop(std::move(route), std::move(result));
    return awaitResult<T>(std::move(r));
  }
  void replaceTop(std::shared_ptr<Route> route, std::any result = {});
  // Pops the current route with `result`; false (nothing happens) when it is the only route or
  // the owner of its page refuses.
  bool pop(std::any result = {});
  bool canPop() const { return history_.size() > 1; }
  void popUntil(const std::function<bool(const Route&)>& predicate);
  // Takes any route out (its result completes with `result`).
  void removeRoute(Route& route, std::any result = {});

  std::vector<Route*> routes() const;
  Route* currentRoute() const { return history_.empty() ? nullptr : history_.back().get(); }
  OverlayState* overlay() const { return overlayKey_.currentState(); }

  void initState() override;
  void didUpdateWidget(const Navigator& old) override;
  void dispose() override;
  Widget build(BuildContext& context) override;

 private:
  void install(Route& route, bool pageBased);
  void retire(std::shared_ptr<Route> route, std::any result);
  void syncOverlay();
  std::vector<std::shared_ptr<OverlayEntry>> allEntries() const;
  Route* below(std::size_t index) const { return index > 0 && index - 1 < history_.size() ? history_[index - 1].get() : nullptr; }
  template <class Fn>
  void notify(Fn fn) {
    for (const auto& o : widget().observers) fn(*o);
  }

  std::vector<std::shared_ptr<Route>> history_;
  GlobalKey<OverlayState> overlayKey_;
};

}  // namespace plannora::ui
