// LayoutBuilder: builds its child from the constraints its parent gives it (responsive
// layouts). The first build, before any layout, sees the screen's size as a loose bound; when
// layout brings other constraints the child is rebuilt and laid out again in the same frame.
// Threading: UI loop only.
#pragma once

#include <functional>

#include "platform/ui/render_element.h"
#include "platform/ui/state.h"

namespace plannora::ui {

class LayoutBuilderState;

struct LayoutBuilder {
  Key key;
  std::function<Widget(BuildContext&, const BoxConstraints&)> builder;
  using State = LayoutBuilderState;
};

class LayoutBuilderState : public State<LayoutBuilder> {
 public:
  void initState() override;
  Widget build(BuildContext& context) override;
  // From layout: the constraints the builder should have seen.
  void layoutWith(const BoxConstraints& c);

 private:
  BoxConstraints constraints_;
};

// The box that reports its constraints to the builder's state.
struct ConstraintsProbe {
  LayoutBuilderState* state = nullptr;
  Widget child;
  void describe(NodeDescription& d) const { d.childFills(); }
  Size performLayout(RenderElement& self, const BoxConstraints& c) const;
};

}  // namespace plannora::ui
