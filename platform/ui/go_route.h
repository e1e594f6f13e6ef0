// The router's route table: path routes (GoRoute) nested in a tree, and stateful tab shells
// (StatefulShellRoute) with one navigator per branch. GoRouterState is what a route's builder
// and the redirects see about the location being shown.
//
//   GoRoute{.path = "/home-screen", .name = "/home-screen",
//           .builder = [](BuildContext&, const GoRouterState&) -> Widget { return HomePage{}; },
//           .routes = {GoRoute{.path = "task-details-screen/:id", .builder = ...}}}
//
// Paths: a top-level path starts with "/"; a nested path is relative to its parent's. A
// segment ":name" is a path parameter. Matching is by whole segments, case-sensitive.
//
// Lifetime: routes are immutable values shared by copies; the router keeps them for its life.
// Threading: UI loop only.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/url/url.hpp>

#include "platform/ui/navigator.h"

namespace plannora::ui {

class StatefulNavigationShell;

struct GoRouterState {
  boost::urls::url uri;          // the whole location: path and query (and a host for web links)
  std::string matchedLocation;   // the path this route matched, e.g. "/home-screen/search"
  std::string fullPath;          // the pattern that matched, e.g. "/user/:id"
  std::string path;              // the route's own path pattern, e.g. ":id"
  std::string name;              // the route's name (empty when it has none)
  std::map<std::string, std::string> pathParameters;
  std::map<std::string, std::string> queryParameters;  // a key given twice keeps its last value
  std::any extra;
  std::string pageKey;           // unique among the pages on screen
  std::string error;             // why nothing matched (the unknown-route page only)

  // The location as text: path, then "?" and the query when there is one.
  std::string location() const;

  // The state of the page `context` is in. Throws InheritedNotFound outside routed pages.
  static const GoRouterState& of(BuildContext& context);
  static const GoRouterState* maybeOf(BuildContext& context);
};

// A redirect: the location to go to instead, or nullopt to stay.
using GoRouterRedirect = std::function<std::optional<std::string>(BuildContext&, const GoRouterState&)>;
using GoRouterWidgetBuilder = std::function<Widget(BuildContext&, const GoRouterState&)>;

class RouteBase;

struct GoRoute {
  std::string path;
  std::string name;
  GoRouterWidgetBuilder builder;
  GoRouterRedirect redirect;
  // Shows the page on this navigator (e.g. the root one, above the tab shell) instead of the
  // one of the enclosing shell branch.
  std::optional<GlobalKey<NavigatorState>> parentNavigatorKey;
  std::vector<RouteBase> routes;
};

struct StatefulShellBranch {
  // The branch navigator's key (made by the router when absent).
  std::optional<GlobalKey<NavigatorState>> navigatorKey;
  std::vector<RouteBase> routes;
  // Where the branch starts; the first route's path when empty.
  std::string initialLocation;
  std::vector<std::shared_ptr<NavigatorObserver>> observers;
};

using StatefulShellBuilder =
    std::function<Widget(BuildContext&, const GoRouterState&, const StatefulNavigationShell& navigationShell)>;

struct StatefulShellRoute {
  StatefulShellBuilder builder;
  std::vector<StatefulShellBranch> branches;
  std::optional<GlobalKey<NavigatorState>> parentNavigatorKey;
  // A name for the shell's own page (observers and popUntil see it; routes inside never do).
  std::string name;
};

// One node of the table: a path route or a shell. Copies share the node.
class RouteBase {
 public:
  RouteBase(GoRoute route) : go_(std::make_shared<const GoRoute>(std::move(route))) {}  // NOLINT
  RouteBase(StatefulShellRoute shell)  // NOLINT
      : shell_(std::make_shared<const StatefulShellRoute>(std::move(shell))) {}
  const GoRoute* goRoute() const { return go_.get(); }
  const StatefulShellRoute* shellRoute() const { return shell_.get(); }

 private:
  std::shared_ptr<const GoRoute> go_;
  std::shared_ptr<const StatefulShellRoute> shell_;
};

// Puts a page's GoRouterState above the page for GoRouterState::of.
struct GoRouterStateScope {
  Key key;
  std::shared_ptr<const GoRouterState> state;
  Widget child;
  bool updateShouldNotify(const GoRouterStateScope& old) const { return state != old.state; }
};

}  // namespace plannora::ui
