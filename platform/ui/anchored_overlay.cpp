#include "platform/ui/anchored_overlay.h"

#include <algorithm>

#include "platform/ui/css.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/media_query.h"
#include "platform/ui/navigator.h"
#include "platform/ui/render_changes.h"
#include "platform/ui/render_element.h"
#include "platform/ui/stack.h"

namespace plannora::ui {

namespace {

// How far below its anchor's corner a panel opens when the anchor was never laid out.
constexpr double kUnlaidOutDrop = 5;

// The panel's box on the page, marked with its anchor's page element and the anchor's place on
// the screen as the toolkit has it: the page moves the box by how far from that it drew the
// anchor (host/web/app.js, followAnchors).
struct AnchorFollowingBox {
  Key key;
  std::string anchorPageId;
  Rect anchor;
  double margin = 0;
  Widget child;
  void describe(NodeDescription& d) const {
    d.childFills();
    if (anchorPageId.empty()) return;
    d.attr("data-anchor", anchorPageId);
    d.attr("data-anchor-margin", css::num(margin));
    d.attr("data-anchor-rect", css::num(anchor.left) + " " + css::num(anchor.top) + " " + css::num(anchor.width) + " " +
                                   css::num(anchor.height));
  }
};

// The page id of the element the HTML renderer drew for `context` ("" when none yet).
std::string pageIdOf(BuildContext& context) {
  RenderElement* r = context.findRenderObject();
  const std::uint64_t id = r ? render_changes::record(*r).htmlId : 0;
  return id ? "n" + std::to_string(id) : std::string();
}

}  // namespace

OverlayState& overlayForContext(BuildContext& context, bool root) {
  // Reached through a navigator's key, the context is the navigator itself: use its overlay
  // (with `root`, the outermost navigator's), not the one of the route it sits in.
  if (NavigatorState* navigator = Navigator::maybeOf(context, root)) {
    auto* element = dynamic_cast<Element*>(&context);
    bool ownContext = element && element->stateBase() == navigator;
    if ((root || ownContext) && navigator->overlay()) return *navigator->overlay();
  }
  if (OverlayState* overlay = Overlay::maybeOf(context, root)) return *overlay;
  NavigatorState* navigator = Navigator::maybeOf(context);
  if (navigator && navigator->overlay()) return *navigator->overlay();
  return Overlay::of(context, root);  // throws with the usual message
}

PanelGeometry placePanel(Rect anchor, Size screen, const AnchoredPlacement& p) {
  bool laidOut = anchor.width > 0 || anchor.height > 0;
  PanelGeometry g;
  g.width = std::max(0.0, std::min(p.width.value_or(anchor.width), screen.width));
  g.height = p.height;
  Offset shift = p.offset.value_or(Offset{});
  double left = anchor.left + shift.dx;
  if (left + g.width > screen.width - p.margin) left = screen.width - g.width - p.margin;
  g.left = std::max(0.0, left);

  double belowTop = p.offset ? anchor.top + p.offset->dy : anchor.top + (laidOut ? anchor.height : kUnlaidOutDrop);
  double aboveBottomEdge = anchor.top + (p.side == AnchorSide::above ? shift.dy : 0);
  double roomBelow = screen.height - belowTop - p.margin;
  double roomAbove = aboveBottomEdge - p.margin;
  AnchorSide side = p.side;
  if (side == AnchorSide::below && p.height && *p.height > roomBelow && roomAbove > roomBelow) side = AnchorSide::above;

  if (side == AnchorSide::below) {
    g.top = belowTop;
    g.maxHeight = std::max(0.0, roomBelow);
  } else {
    g.bottom = screen.height - aboveBottomEdge;
    g.maxHeight = std::max(0.0, roomAbove);
  }
  if (p.maxHeight) g.maxHeight = std::min(g.maxHeight, *p.maxHeight);
  if (g.height) g.height = std::min(*g.height, g.maxHeight);
  return g;
}

Widget AnchoredPanel::build(BuildContext&) const {
  Positioned panel{
      .left = geometry.left,
      .top = geometry.top,
      .bottom = geometry.bottom,
      .width = geometry.width,
      .height = geometry.height,
      // Opaque: a tap on the panel's own background must not count as "outside".
      .child = AnchorFollowingBox{
          .anchorPageId = anchorPageId,
          .anchor = anchor,
          .margin = margin,
          .child = ConstrainedBox{.constraints = {0, kInfinity, 0, geometry.maxHeight},
                                  .child = GestureDetector{.behavior = HitTestBehavior::opaque, .child = child}}}};
  // The panel's key stays on the panel: a key-based finder must match it once.
  return Stack{
      .fit = StackFit::expand,
      .children = {
          GestureDetector{.behavior = HitTestBehavior::opaque, .onTap = onTapOutside, .excludeFromSemantics = true, .child = SizedBox::expand()},
          panel}};
}

std::shared_ptr<AnchoredOverlay> AnchoredOverlay::open(BuildContext& anchor, Options options) {
  OverlayState& overlay = overlayForContext(anchor, options.rootOverlay);
  auto panel = std::make_shared<AnchoredOverlay>(anchor.globalRect(), std::move(options));
  panel->anchorPageId_ = pageIdOf(anchor);
  std::weak_ptr<AnchoredOverlay> weak = panel;
  panel->entry_ = OverlayEntry::create([weak](BuildContext& context) -> Widget {
    auto self = weak.lock();
    return self ? self->buildLayer(context) : Widget{};
  });
  overlay.insert(panel->entry_);
  return panel;
}

AnchoredOverlay::AnchoredOverlay(Rect anchor, Options options) : anchor_(anchor), options_(std::move(options)) {}

AnchoredOverlay::~AnchoredOverlay() {
  // The opener let go without closing: take the layer out, but its onClose has no one to tell.
  if (entry_) entry_->remove();
}

void AnchoredOverlay::close() {
  if (closed_) return;
  closed_ = true;
  if (entry_) entry_->remove();
  // onClose may drop the opener's last reference to this panel.
  auto keepAlive = shared_from_this();
  if (auto onClose = options_.onClose) onClose();
}

void AnchoredOverlay::markNeedsBuild() {
  if (entry_) entry_->markNeedsBuild();
}

void AnchoredOverlay::setAnchor(Rect anchor) {
  if (anchor == anchor_) return;
  anchor_ = anchor;
  markNeedsBuild();
}

Widget AnchoredOverlay::buildLayer(BuildContext& context) {
  std::function<void()> onTapOutside = options_.onTapOutside;
  if (!onTapOutside && options_.closeOnTapOutside) {
    std::weak_ptr<AnchoredOverlay> weak = weak_from_this();
    onTapOutside = [weak] {
      if (auto self = weak.lock()) self->close();
    };
  }
  // The panel is placed inside its overlay, which need not cover the screen: a tab's own overlay
  // ends above the tab bar. The anchor is measured on the screen, so it is moved into the
  // overlay's box, and the overlay's edges are the ones the panel keeps clear of.
  Rect area{.width = MediaQuery::of(context).size.width, .height = MediaQuery::of(context).size.height};
  if (OverlayState* overlay = Overlay::maybeOf(context)) {
    const Rect laidOut = overlay->context().globalRect();
    if (laidOut.width > 0 && laidOut.height > 0) area = laidOut;
  }
  const Rect anchor{.left = anchor_.left - area.left, .top = anchor_.top - area.top, .width = anchor_.width,
                    .height = anchor_.height};
  return AnchoredPanel{.geometry = placePanel(anchor, area.size(), options_.placement),
                       .onTapOutside = std::move(onTapOutside),
                       .anchorPageId = anchorPageId_,
                       .anchor = anchor_,
                       .margin = options_.placement.margin,
                       .child = options_.builder ? options_.builder(context) : Widget{}};
}

}  // namespace plannora::ui
