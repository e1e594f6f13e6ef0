/*
 * Builds a modal as two overlay entries, the barrier first and then the content over it, both
 * reading the route's fields when they build. A tap on a dismissible barrier travels through
 * onDismiss to dismiss(), which asks the navigator to close the route.
 */
#include "platform/ui/route_modal.h"

#include "platform/ui/container.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/semantics.h"

namespace plannora::ui {

void ModalRoute::dismiss() {
  NavigatorState* n = navigator();
  if (!n) return;
  // pop() takes the topmost route, so with another route above, this one must be removed by name
  // instead. Without a navigator there is nothing to close.
  if (isCurrent()) n->pop();
  else n->removeRoute(*this);
}

std::vector<std::shared_ptr<OverlayEntry>> ModalRoute::createOverlayEntries() {
  // The entries live in the route's own list, so `this` outlives every build of them.
  auto barrier = OverlayEntry::create([this](BuildContext&) -> Widget {
    return ModalBarrier{.color = barrier_.color,
                        .dismissible = barrier_.dismissible,
                        .onDismiss = [this] { dismiss(); },
                        .semanticsLabel = barrier_.semanticsLabel};
  });
  auto content = OverlayEntry::create([this](BuildContext& context) { return scoped(buildContent(context)); },
                                      /*opaque=*/false, /*maintainState=*/true);
  return {barrier, content};
}

Widget ModalBarrier::build(BuildContext&) const {
  GestureDetector detector{.behavior = HitTestBehavior::opaque,
                           .child = Container{.color = color}};
  // Without a handler the opaque detector still absorbs the tap.
  if (dismissible) detector.onTap = onDismiss;
  detector.excludeFromSemantics = semanticsLabel.empty();
  Widget out = detector;
  if (!semanticsLabel.empty()) out = Semantics{.label = semanticsLabel, .role = SemanticsRole::button, .child = out};
  return out;
}

}  // namespace plannora::ui
