// Scrollable and Viewport: the machinery under every scroll view. The Scrollable owns the
// ScrollPosition, turns drags along its axis into scrolling (unless the physics say never),
// tells an enclosing RefreshIndicator about pulls past the top, and shows its content in a
// Viewport that lays the children out one after another along the axis and shifts them by the
// scroll offset. Children marked pinned (pinned headers) stick at the top once reached.
//
// Lifetime: the position lives as long as the Scrollable's state.
// Threading: UI loop only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/render_element.h"
#include "platform/ui/scroll_controller.h"
#include "platform/ui/state.h"

namespace plannora::ui {

class ScrollableState;

struct Scrollable {
  Key key;
  Axis axis = Axis::vertical;
  ScrollController* controller = nullptr;
  ScrollPhysics physics = ScrollPhysics::clamping;
  bool shrinkWrap = false;
  // With shrinkWrap: the most the viewport takes along its axis, in the page as in layout (a
  // list in a panel of limited height is as tall as its rows up to this, then scrolls).
  std::optional<double> maxExtent;
  std::vector<Widget> children;  // laid out one after another along the axis
  // Called when a drag ends (page views snap here); velocity in px/s along the axis.
  std::function<void(ScrollPosition&, double velocity)> onDragEnd;
  using State = ScrollableState;

  // Scrolls the nearest scroll view above `context` so that its widget is visible, placed at
  // `alignment` (0 top, 0.5 centre, 1 bottom of the viewport). Immediate when duration is 0.
  static void ensureVisible(BuildContext& context, double alignment = 0, Duration duration = Duration::zero(),
                            Curve curve = Curves::ease);
};

class ScrollableState : public State<Scrollable> {
 public:
  void initState() override;
  void didUpdateWidget(const Scrollable& old) override;
  void dispose() override;
  Widget build(BuildContext& context) override;
  ScrollPosition& position() { return *position_; }

 private:
  void positionChanged();
  void dragUpdate(double delta);
  void dragEnd(double velocity);
  std::unique_ptr<ScrollPosition> position_;
  ScrollController* attached_ = nullptr;
  bool pulling_ = false;
};

// The scroll viewport primitive.
struct Viewport {
  Key key;
  Axis axis = Axis::vertical;
  ScrollPosition* position = nullptr;
  bool shrinkWrap = false;
  std::optional<double> maxExtent;
  std::vector<Widget> children;
  void describe(NodeDescription& d) const;
  void describeChild(NodeDescription& child) const { child.css("flex-shrink", "0"); }
  Size performLayout(RenderElement& self, const BoxConstraints& c) const;
};

// A child of a viewport that sticks to its leading edge once scrolled to (pinned headers).
// It shrinks from maxExtent to minExtent as content scrolls under it.
struct PinnedBox {
  Key key;
  bool pinned = true;
  double minExtent = 0;
  double maxExtent = 0;
  Widget child;
  void describe(NodeDescription& d) const;
  Size performLayout(RenderElement& self, const BoxConstraints& c) const;
};

}  // namespace plannora::ui
