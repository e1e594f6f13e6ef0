/*
 * Shows modal sheets that slide down to close, and sizes sheets that are dragged between a
 * smallest and a largest share of the screen. For the modal kind, openModalBottomSheet() pushes a
 * route whose buildContent() creates the surface; the surface reads its options back from that
 * route and calls dismiss() on it when dragged far or fast enough. The draggable kind keeps its
 * height as a fraction, and both finger drags and controller jumps go through setExtent(), which
 * keeps the controller's size in step.
 */
#include "platform/ui/bottom_sheet.h"

#include <algorithm>

#include "platform/ui/container.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/media_query.h"
#include "platform/ui/paint_effects.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/semantics.h"
#include "platform/ui/theme.h"

namespace plannora::ui {

namespace {

// The sheet's surface, with drag-down-to-close.
class SheetSurfaceState;
// The route creates this widget and passes itself as a plain pointer, so it must outlive the
// surface.
struct SheetSurface {
  ModalBottomSheetRoute* route = nullptr;
  double maxHeight = 0;
  using State = SheetSurfaceState;
};

class SheetSurfaceState : public State<SheetSurface> {
 public:
  // How far the sheet is pulled down from its resting place, zero or more.
  double dragged = 0;
  GlobalKey<> surfaceKey;  // the sheet's own box (this state's context is the full-screen layer)
  Widget build(BuildContext& context) override {
    const BottomSheetOptions& o = widget().route->options();
    Widget content = o.builder ? o.builder(context) : Widget();
    // A sheet spans the screen's width whatever its content: aligned at the bottom it would
    // otherwise shrink to its content's width (in the browser, to its widest text).
    Widget surface = ConstrainedBox{
        .key = surfaceKey,
        .constraints = BoxConstraints{.minWidth = MediaQuery::of(context).size.width, .maxHeight = widget().maxHeight},
        .child = Container{.decoration = BoxDecoration{.color = o.backgroundColor.value_or(Theme::of(context).bottomSheetBackgroundColor()),
                                                       .borderRadius = o.borderRadius},
                           .clipBehavior = o.clipBehavior,
                           .child = content}};
    if (o.enableDrag) {
      surface = GestureDetector{
          .onVerticalDragUpdate = [this](const DragUpdateDetails& d) {
            // The floor of 0 stops the sheet from being lifted off the bottom edge: at 10, a move
            // of -30 gives 0, not -20.
            setState([&] { dragged = std::max(0.0, dragged + d.primaryDelta); });
          },
          .onVerticalDragEnd = [this](const DragEndDetails& d) {
            BuildContext* box = surfaceKey.currentContext();
            double height = box ? box->size().height : 0;
            // A fast downward fling closes at any distance; otherwise the sheet must be past half
            // its height. A sheet 400 high closes when released at 201 but returns to rest at 200.
            // With no box to measure, height is 0 and only speed counts.
            if (d.primaryVelocity > 700 || (height > 0 && dragged > height / 2)) widget().route->dismiss();
            else if (mounted()) setState([&] { dragged = 0; });
          },
          .child = surface};
    }
    return Align{.alignment = Alignment::bottomCenter(),
                 .child = Transform{.translation = {0, dragged}, .child = surface}};
  }
};

}  // namespace

// The base class is initialized first, so it reads its settings from `options` before the move
// into options_ empties them.
ModalBottomSheetRoute::ModalBottomSheetRoute(BottomSheetOptions options)
    : ModalRoute(options.routeSettings, ModalBarrierStyle{.dismissible = options.isDismissible,
                                                          .color = options.barrierColor}),
      options_(std::move(options)) {}

Widget ModalBottomSheetRoute::buildContent(BuildContext& context) {
  const MediaQueryData& media = MediaQuery::of(context);
  // Without isScrollControlled the sheet may take at most 9/16 of the screen: 450 on a screen 800
  // high.
  double maxHeight = options_.isScrollControlled ? media.size.height : media.size.height * 9 / 16;
  Widget sheet = SheetSurface{.route = this, .maxHeight = maxHeight};
  // The bottom inset is not applied, so the sheet still reaches the lower screen edge.
  if (options_.useSafeArea) sheet = SafeArea{.bottom = false, .child = sheet};
  return sheet;
}

std::shared_ptr<RouteResult> openModalBottomSheet(BuildContext& context, BottomSheetOptions options) {
  NavigatorState& navigator = Navigator::of(context, options.useRootNavigator);
  auto route = std::make_shared<ModalBottomSheetRoute>(std::move(options));
  // Fetched before the push because the route pointer is moved away there. The function returns
  // without waiting for the sheet to close.
  auto result = route->result();
  navigator.pushRoute(std::move(route));
  return result;
}

void DraggableScrollableController::jumpTo(double size) {
  // Does nothing unless a sheet is attached. The size is clamped by the sheet, not here.
  if (onJump_) onJump_(size);
}

void DraggableScrollableSheetState::initState() {
  // std::clamp requires minChildSize to be no larger than maxChildSize.
  extent_ = std::clamp(widget().initialChildSize, widget().minChildSize, widget().maxChildSize);
  if (auto c = widget().controller) {
    c->size_ = extent_;
    c->onJump_ = [this](double e) { setExtent(e); };
  }
}

void DraggableScrollableSheetState::dispose() {
  // The jump callback captures this state, so leaving it set would let a later jumpTo() reach a
  // destroyed object.
  if (auto c = widget().controller) c->onJump_ = nullptr;
}

void DraggableScrollableSheetState::setExtent(double e) {
  e = std::clamp(e, widget().minChildSize, widget().maxChildSize);
  // Compared after clamping, so dragging on past a limit causes no rebuilds: at a maximum of 1.0,
  // a request for 1.2 becomes 1.0 and stops here.
  if (e == extent_) return;
  setState([&] { extent_ = e; });
  if (auto c = widget().controller) c->size_ = extent_;
}

Widget DraggableScrollableSheetState::build(BuildContext& context) {
  double available = MediaQuery::of(context).size.height;
  Widget sheet = SizedBox{.height = available * extent_,
                          .child = GestureDetector{.onVerticalDragUpdate =
                                                       [this, available](const DragUpdateDetails& d) {
                                                         // Turns pixels into a share of the screen. Downward
                                                         // moves are positive, hence the minus: on a screen
                                                         // 800 high, dragging up by 80 adds 0.1. The check
                                                         // avoids dividing by a zero height.
                                                         if (available > 0) setExtent(extent_ - d.primaryDelta / available);
                                                       },
                                                   .child = widget().builder ? widget().builder(context) : Widget()}};
  // Without `expand` the parent places the sheet; otherwise it is pinned to the bottom of the
  // space it is given.
  if (!widget().expand) return sheet;
  return Align{.alignment = Alignment::bottomCenter(), .child = sheet};
}

}  // namespace plannora::ui
