// RouteMatcher: finds the chain of routes (and shell branches) that a location's path matches
// in the route table, with its path and query parameters, and writes the location of a named
// route. The first route (depth first, in table order) that matches the whole path wins.
//
// Lifetime: refers to the routes it was built from; keep them alive (the router does).
// Threading: any thread (it only reads the table).
#pragma once

#include <any>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/go_route.h"

namespace plannora::ui {

struct RouteMatchNode {
  const GoRoute* route = nullptr;             // a path route, or
  const StatefulShellRoute* shell = nullptr;  // a shell, entered through `branch`
  int branch = -1;
  std::string matchedLocation;
  std::string fullPath;
};

struct RouteMatchList {
  std::vector<RouteMatchNode> nodes;  // outermost first; the last path route is the leaf
  boost::urls::url uri;
  std::map<std::string, std::string> pathParameters;
  std::map<std::string, std::string> queryParameters;
  std::any extra;
  std::string error;  // set when nothing matched (or the location could not be read)

  bool matched() const { return error.empty(); }
  const RouteMatchNode* leaf() const;
  // The state a page for `node` sees (its page key is left for the router to set).
  GoRouterState stateFor(const RouteMatchNode& node) const;
  // The state for the unknown-route page and the top-level redirect when nothing matched.
  GoRouterState errorState() const;
};

class RouteMatcher {
 public:
  // Throws std::logic_error when two routes share a name.
  explicit RouteMatcher(std::vector<RouteBase> routes);

  RouteMatchList match(std::string_view location, std::any extra = {}) const;
  // The location of the route called `name`: each path parameter percent-encoded as one
  // segment, then the query. Throws std::invalid_argument for an unknown name or a missing
  // parameter.
  std::string namedLocation(std::string_view name, const std::map<std::string, std::string>& pathParameters = {},
                            const std::map<std::string, std::string>& queryParameters = {}) const;
  // The full path pattern of the first path route under `routes` (a branch's default start).
  static std::string firstPath(const std::vector<RouteBase>& routes, const std::string& parentPath = "");
  const std::vector<RouteBase>& routes() const { return routes_; }

 private:
  std::vector<RouteBase> routes_;
  std::map<std::string, std::string, std::less<>> namedPaths_;
};

// "parent" + "child" as one path pattern ("/a" + "b" -> "/a/b"; "/" + "b" -> "/b").
std::string joinPaths(const std::string& parent, const std::string& child);

}  // namespace plannora::ui
