/*
 * Stacks one child per branch with all but the current one offstage, and passes branch switches to
 * the router.
 */
#include "platform/ui/shell.h"

#include "platform/ui/go_router.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/paint_effects.h"
#include "platform/ui/stack.h"

namespace plannora::ui {

void StatefulNavigationShell::goBranch(int index, bool initialLocation) const {
  // A default-constructed shell has neither pointer, so the call does nothing there.
  if (router_ && route_) router_->goBranch(*route_, index, initialLocation);
}

Widget StatefulNavigationShell::build(BuildContext&) const {
  std::vector<Widget> children;
  for (std::size_t i = 0; i < branchNavigators_.size(); ++i) {
    // A branch not shown yet still takes a slot, so child i stays branch i.
    Widget nav = branchNavigators_[i] ? branchNavigators_[i] : Widget(SizedBox::shrink());
    children.push_back(Offstage{.key = ValueKey<int>(static_cast<int>(i)),
                                .offstage = static_cast<int>(i) != currentIndex_,
                                .child = nav});
  }
  return Stack{.fit = StackFit::expand, .children = std::move(children)};
}

}  // namespace plannora::ui
