// Route: one screenful a navigator shows — a page, or a pageless route above a page (a dialog,
// a bottom sheet, a pop-up menu). A route builds its overlay entries, knows its navigator while
// installed, and completes its RouteResult exactly once when it leaves (popped with a value,
// or removed with none).
//
// Lifecycle: created -> installed by a NavigatorState (entries built) -> popped or removed
// (result completed, entries removed) -> released. A route is installed at most once.
// Threading: UI loop only.
#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/build_context.h"
#include "platform/ui/overlay.h"
#include "platform/ui/route_result.h"

namespace plannora::ui {

class NavigatorState;

struct RouteSettings {
  std::string name;     // what observers and popUntil see (the route's name or path)
  std::any arguments;   // the extra it was opened with
};

// A page: the declarative description of a page route. The navigator keeps one route per page
// key, so a page given again with the same key keeps its route, its widgets and their State.
struct Page {
  std::string key;
  std::string name;
  std::any arguments;
  Widget child;
  // Completed when the page leaves (pushed pages hand their result back through it).
  std::shared_ptr<RouteResult> result;
};

class Route : public std::enable_shared_from_this<Route> {
 public:
  explicit Route(RouteSettings settings = {});
  Route(const Route&) = delete;
  Route& operator=(const Route&) = delete;
  virtual ~Route() = default;

  const RouteSettings& settings() const { return settings_; }
  NavigatorState* navigator() const { return navigator_; }
  const std::shared_ptr<RouteResult>& result() const { return result_; }
  // In a navigator's history / the topmost route there / the bottom route there.
  bool isActive() const { return navigator_ != nullptr; }
  bool isCurrent() const;
  bool isFirst() const;
  // The page it shows, for page-based routes; null for dialogs, sheets and menus.
  virtual const Page* page() const { return nullptr; }
  // An opaque route hides (offstages) the routes below it.
  virtual bool opaque() const { return true; }
  const std::vector<std::shared_ptr<OverlayEntry>>& overlayEntries() const { return entries_; }
  // Rebuilds the route's layers (after its content changed).
  void changedInternalState();

  // The route whose layers hold `context`, or null.
  static Route* of(BuildContext& context);

 protected:
  virtual std::vector<std::shared_ptr<OverlayEntry>> createOverlayEntries() = 0;
  // Wraps content so Route::of finds this route.
  Widget scoped(Widget child);
  void setResult(std::shared_ptr<RouteResult> r) { result_ = std::move(r); }

 private:
  friend class NavigatorState;
  RouteSettings settings_;
  NavigatorState* navigator_ = nullptr;
  bool pageBased_ = false;
  std::shared_ptr<RouteResult> result_ = std::make_shared<RouteResult>();
  std::vector<std::shared_ptr<OverlayEntry>> entries_;
};

// A full-screen page from a Page. Opaque; kept built (with its State) while covered.
class PageRoute final : public Route {
 public:
  explicit PageRoute(Page page);
  const Page* page() const override { return &page_; }
  void updatePage(Page page);

 protected:
  std::vector<std::shared_ptr<OverlayEntry>> createOverlayEntries() override;

 private:
  Page page_;
};

// Puts a Route above its content for Route::of.
struct RouteScope {
  Key key;
  Route* route = nullptr;
  Widget child;
  bool updateShouldNotify(const RouteScope& old) const { return route != old.route; }
};

}  // namespace plannora::ui
