/*
 * Feeds layout constraints back into building: build wraps the builder's result in a probe, the
 * probe's performLayout hands what it receives to layoutWith, and a difference sets state so that
 * build runs again.
 */
#include "platform/ui/layout_builder.h"

#include "platform/ui/layout_boxes.h"
#include "platform/ui/media_query.h"

namespace plannora::ui {

void LayoutBuilderState::initState() {
  const MediaQueryData* m = context().getInheritedWidgetOfExactType<MediaQuery>()
                                ? &context().getInheritedWidgetOfExactType<MediaQuery>()->data
                                : nullptr;
  constraints_ = m ? BoxConstraints::loose(m->size) : BoxConstraints{};
}

Widget LayoutBuilderState::build(BuildContext& context) {
  return ConstraintsProbe{.state = this, .child = widget().builder(context, constraints_)};
}

void LayoutBuilderState::layoutWith(const BoxConstraints& c) {
  // Equal constraints end the cycle; without this check each layout would ask for another build.
  if (c == constraints_) return;
  // Rebuilt before the frame ends (the binding builds and lays out again when layout dirtied
  // something).
  setState([&] { constraints_ = c; });
}

Size ConstraintsProbe::performLayout(RenderElement& self, const BoxConstraints& c) const {
  if (state) state->layoutWith(c);
  return layoutOnlyChild(self, c);
}

}  // namespace plannora::ui
