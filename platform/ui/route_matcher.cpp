/*
 * Matches a location by a backtracking, depth-first search of the route table, and turns route
 * names back into locations. match() splits the URL into segments and hands them to Search, which
 * grows a node chain and a parameter map as it descends and undoes both when a route fails. The
 * constructor flattens the table once into a map from name to full pattern, which namedLocation()
 * fills in later.
 */
#include "platform/ui/route_matcher.h"

#include <stdexcept>

#include <boost/url/encode.hpp>
#include <boost/url/parse.hpp>
#include <boost/url/rfc/unreserved_chars.hpp>

namespace plannora::ui {

namespace {

// Empty pieces are dropped, so "/a//b/" gives {"a", "b"}, while "/" and "" give nothing: a route
// with such a pattern matches without using up a segment.
std::vector<std::string> splitPattern(std::string_view pattern) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < pattern.size()) {
    std::size_t j = pattern.find('/', i);
    if (j == std::string_view::npos) j = pattern.size();
    if (j > i) out.emplace_back(pattern.substr(i, j - i));
    i = j + 1;
  }
  return out;
}

// Matching and parameters use the decoded text. The encoded text goes back into matchedLocation,
// where "a%2Fb" must stay one segment.
struct Segment {
  std::string decoded, encoded;
};

// chain and params describe the path from the root to the route being tried. A failed visit()
// leaves them as it found them; a successful one leaves the answer in them.
struct Search {
  const std::vector<Segment>& segments;
  std::vector<RouteMatchNode> chain;
  std::map<std::string, std::string> params;

  static std::string locationOf(const std::vector<Segment>& segs, std::size_t n) {
    std::string out;
    for (std::size_t i = 0; i < n; ++i) out += "/" + segs[i].encoded;
    return out.empty() ? "/" : out;
  }

  // Tries the routes from segment `pos` on. For "/a/7" and a route "/a" with the child ":id", "/a"
  // moves the position from 0 to 1, the child binds id=7 and reaches 2, the segment count, so the
  // search ends.
  bool visit(const std::vector<RouteBase>& routes, std::size_t pos, const std::string& parentPath) {
    for (const RouteBase& r : routes) {
      if (const StatefulShellRoute* shell = r.shellRoute()) {
        for (std::size_t b = 0; b < shell->branches.size(); ++b) {
          // A shell uses no segments: its branches continue from the same position and parent
          // path. Its node goes in before the descent to keep the chain outermost first.
          chain.push_back({.shell = shell, .branch = static_cast<int>(b), .matchedLocation = locationOf(segments, pos),
                           .fullPath = parentPath.empty() ? "/" : parentPath});
          if (visit(shell->branches[b].routes, pos, parentPath)) return true;
          chain.pop_back();
        }
        continue;
      }
      const GoRoute* route = r.goRoute();
      auto pattern = splitPattern(route->path);
      // Also keeps segments[pos + i] below in range.
      if (pos + pattern.size() > segments.size()) continue;
      // Collected apart from params, so a pattern that fails halfway leaves no trace there.
      std::map<std::string, std::string> found;
      bool ok = true;
      for (std::size_t i = 0; i < pattern.size() && ok; ++i) {
        const Segment& s = segments[pos + i];
        if (pattern[i].starts_with(':')) found[pattern[i].substr(1)] = s.decoded;
        else ok = pattern[i] == s.decoded;
      }
      if (!ok) continue;
      std::size_t next = pos + pattern.size();
      std::string fullPath = joinPaths(parentPath, route->path);
      chain.push_back({.route = route, .matchedLocation = locationOf(segments, next), .fullPath = fullPath});
      auto saved = params;
      // insert() keeps existing keys, so a name already bound by an outer route keeps the outer
      // value.
      params.insert(found.begin(), found.end());
      // A route that covers only part of the path counts only if its children cover the rest;
      // otherwise its node and parameters are undone and the next sibling is tried.
      if (next == segments.size() || visit(route->routes, next, fullPath)) return true;
      params = std::move(saved);
      chain.pop_back();
    }
    return false;
  }
};

// Shells add nothing to the path. Unnamed routes are not recorded, but their children are still
// walked with the longer path.
void collectNames(const std::vector<RouteBase>& routes, const std::string& parentPath,
                  std::map<std::string, std::string, std::less<>>& out) {
  for (const RouteBase& r : routes) {
    if (const StatefulShellRoute* shell = r.shellRoute()) {
      for (const auto& b : shell->branches) collectNames(b.routes, parentPath, out);
      continue;
    }
    const GoRoute* route = r.goRoute();
    std::string fullPath = joinPaths(parentPath, route->path);
    if (!route->name.empty() && !out.emplace(route->name, fullPath).second)
      throw std::logic_error("two routes are named \"" + route->name + "\": route names must be unique");
    collectNames(route->routes, fullPath, out);
  }
}

}  // namespace

// A child starting with "/" replaces the parent ("/a" + "/b" -> "/b"), an empty child yields the
// parent, and two empty strings yield "/".
std::string joinPaths(const std::string& parent, const std::string& child) {
  if (child.starts_with('/') || parent.empty()) return child.empty() ? "/" : child;
  if (child.empty()) return parent;
  return parent.ends_with('/') ? parent + child : parent + "/" + child;
}

// Skips shells from the end; null when there are no nodes.
const RouteMatchNode* RouteMatchList::leaf() const {
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
    if (it->route) return &*it;
  return nullptr;
}

// The path parameters are those of the whole match, so an outer node also sees what inner routes
// bound. A shell leaves `path` unset.
GoRouterState RouteMatchList::stateFor(const RouteMatchNode& node) const {
  GoRouterState s;
  s.uri = uri;
  s.matchedLocation = node.matchedLocation;
  s.fullPath = node.fullPath;
  if (node.route) {
    s.path = node.route->path;
    s.name = node.route->name;
  } else if (node.shell) {
    s.name = node.shell->name;
  }
  s.pathParameters = pathParameters;
  s.queryParameters = queryParameters;
  s.extra = extra;
  return s;
}

// With no node to describe, the requested path itself serves as the matched location; it is empty
// if the location could not be parsed.
GoRouterState RouteMatchList::errorState() const {
  GoRouterState s;
  s.uri = uri;
  s.matchedLocation = std::string(uri.encoded_path());
  s.queryParameters = queryParameters;
  s.extra = extra;
  s.error = error;
  return s;
}

RouteMatcher::RouteMatcher(std::vector<RouteBase> routes) : routes_(std::move(routes)) {
  collectNames(routes_, "", namedPaths_);
}

// Failures are reported in `error`, not thrown, and `extra` is stored first so that it survives
// them.
RouteMatchList RouteMatcher::match(std::string_view location, std::any extra) const {
  RouteMatchList out;
  out.extra = std::move(extra);
  auto parsed = boost::urls::parse_uri_reference(location);
  if (!parsed) {
    out.error = "cannot read the location \"" + std::string(location) + "\"";
    return out;
  }
  out.uri = *parsed;
  // A repeated key keeps its last value, and a key without "=" reads as an empty string.
  for (auto p : out.uri.params()) out.queryParameters[p.key] = p.has_value ? p.value : std::string();
  std::vector<Segment> segments;
  auto decoded = out.uri.segments();
  auto encoded = out.uri.encoded_segments();
  auto d = decoded.begin();
  // Both views list the same segments, so the two iterators advance together, even past skipped
  // ones.
  for (auto e = encoded.begin(); e != encoded.end(); ++e, ++d) {
    std::string seg = *d;
    if (seg.empty()) continue;  // "//" and a trailing "/"
    segments.push_back({seg, std::string(*e)});
  }
  Search search{segments, {}, {}};
  if (!search.visit(routes_, 0, "")) {
    out.error = "no routes for location: " + std::string(location);
    return out;
  }
  out.nodes = std::move(search.chain);
  out.pathParameters = std::move(search.params);
  return out;
}

std::string RouteMatcher::namedLocation(std::string_view name, const std::map<std::string, std::string>& pathParameters,
                                        const std::map<std::string, std::string>& queryParameters) const {
  auto it = namedPaths_.find(name);
  if (it == namedPaths_.end()) throw std::invalid_argument("no route is named \"" + std::string(name) + "\"");
  std::string path;
  // "/trip/:id" with id "a/b" becomes "/trip/a%2Fb": the slash is escaped, so match() reads it
  // back as one segment.
  for (const std::string& seg : splitPattern(it->second)) {
    std::string value = seg;
    if (seg.starts_with(':')) {
      auto p = pathParameters.find(seg.substr(1));
      if (p == pathParameters.end())
        throw std::invalid_argument("route \"" + std::string(name) + "\" needs the path parameter \"" + seg.substr(1) +
                                    "\"");
      value = boost::urls::encode(p->second, boost::urls::unreserved_chars);
    }
    path += "/" + value;
  }
  if (path.empty()) path = "/";
  if (queryParameters.empty()) return path;
  boost::urls::url u;
  // The path is already encoded and must not be encoded twice; params() encodes the query itself.
  u.set_encoded_path(path);
  for (const auto& [k, v] : queryParameters) u.params().append({k, v});
  return std::string(u.buffer());
}

std::string RouteMatcher::firstPath(const std::vector<RouteBase>& routes, const std::string& parentPath) {
  for (const RouteBase& r : routes) {
    if (const GoRoute* g = r.goRoute()) return joinPaths(parentPath, g->path);
    for (const auto& b : r.shellRoute()->branches) {
      // A branch's explicit start wins over a search of its routes. An empty answer moves on to
      // the next branch, then to the next route.
      std::string p = b.initialLocation.empty() ? firstPath(b.routes, parentPath) : b.initialLocation;
      if (!p.empty()) return p;
    }
  }
  return "";
}

}  // namespace plannora::ui
