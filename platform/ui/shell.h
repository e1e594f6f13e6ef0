// StatefulNavigationShell: what a StatefulShellRoute's builder gets and places in its page (a
// tab host puts it above its tab bar). It shows every visited branch's navigator, only the
// current one onstage, so each branch keeps its stack and its pages' State across tab
// switches.
//
//   onTap: [shell = navigationShell](int i) { shell.goBranch(i, i == shell.currentIndex()); }
//
// Lifetime: a value rebuilt by the router on every change; keep copies only as widget fields.
// Threading: UI loop only.
#pragma once

#include <vector>

#include "platform/ui/go_route.h"

namespace plannora::ui {

class GoRouter;

class StatefulNavigationShell {
 public:
  Key key;

  StatefulNavigationShell() = default;
  StatefulNavigationShell(GoRouter* router, const StatefulShellRoute* route, int currentIndex,
                          std::vector<Widget> branchNavigators)
      : router_(router), route_(route), currentIndex_(currentIndex), branchNavigators_(std::move(branchNavigators)) {}

  int currentIndex() const { return currentIndex_; }
  const StatefulShellRoute& route() const { return *route_; }
  // Shows branch `index`; with initialLocation the branch goes back to its first page.
  void goBranch(int index, bool initialLocation = false) const;

  Widget build(BuildContext& context) const;

 private:
  GoRouter* router_ = nullptr;
  const StatefulShellRoute* route_ = nullptr;
  int currentIndex_ = 0;
  std::vector<Widget> branchNavigators_;  // empty widgets for branches not shown yet
};

}  // namespace plannora::ui
