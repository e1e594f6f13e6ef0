/*
 * Flattens the route tree into plain path strings with a depth-first walk that appends to one
 * output vector, then adds a few fixed locations whose query matters.
 */
#include "lib/app/route_catalogue.h"

#include "lib/app/app_pages.h"

namespace plannora {

namespace {

void collect(const std::vector<ui::RouteBase>& routes, const std::string& parent, std::vector<std::string>& out) {
  for (const auto& node : routes) {
    if (const ui::GoRoute* route = node.goRoute()) {
      // A path with a leading slash stands alone, while any other hangs below its parent: under
      // "/a", "b" gives "/a/b" and "/c" stays "/c".
      const std::string full = route->path.starts_with('/') ? route->path : parent + "/" + route->path;
      out.push_back(full);
      collect(route->routes, full, out);
    } else if (const ui::StatefulShellRoute* shell = node.shellRoute()) {
      // A shell adds no path segment of its own, so its branches continue from the same parent.
      for (const auto& branch : shell->branches) collect(branch.routes, parent, out);
    }
  }
}

}  // namespace

std::vector<std::string> routePaths(const std::vector<ui::RouteBase>& routes) {
  std::vector<std::string> out;
  collect(routes, "", out);
  return out;
}

std::vector<std::string> appRoutePaths() {
  std::vector<std::string> out = routePaths(AppPages::table());
  out.insert(out.end(), {
                            "/onboarding-camera-screen?onboarding=true",
                            "/onboarding-camera-screen?source=timetable_scan_prompt",
                            "/scan-schedule?onboarding=true",
                        });
  return out;
}

}  // namespace plannora
