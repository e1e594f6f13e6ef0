#include "platform/ui/popup_menu.h"

#include <algorithm>

#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/media_query.h"
#include "platform/ui/paint_effects.h"
#include "platform/ui/stack.h"
#include "platform/ui/theme.h"

namespace plannora::ui {

namespace {

constexpr double kMenuScreenMargin = 8;
constexpr double kMenuMinWidth = 112;
constexpr double kMenuMaxWidth = 280;

}  // namespace

PopupMenuRoute::PopupMenuRoute(MenuOptions options)
    : ModalRoute(options.routeSettings, ModalBarrierStyle{.dismissible = true, .color = Color{0x00000000}}),
      options_(std::move(options)) {}

Widget PopupMenuRoute::buildContent(BuildContext& context) {
  Size screen = MediaQuery::of(context).size;
  const std::optional<double> width = options_.width;
  double height = 0;
  std::vector<Widget> rows;
  for (const PopupMenuItem& item : options_.items) {
    height += item.height;
    Widget row = SizedBox{.width = width, .height = item.height, .child = Align{.alignment = Alignment::centerLeft(),
                                                                             .child = Padding{.padding = EdgeInsets::symmetric(16, 0),
                                                                                              .child = item.child}}};
    if (item.enabled) {
      row = GestureDetector{.key = item.key,
                            .behavior = HitTestBehavior::opaque,
                            // Weak: the menu may be closed between pointer down and up.
                            .onTap = [weak = weak_from_this(), value = item.value] {
                              auto self = weak.lock();
                              if (self && self->navigator() && self->isCurrent()) self->navigator()->pop(value);
                            },
                            .child = row};
    } else {
      row = Opacity{.key = item.key, .opacity = 0.38, .child = row};
    }
    rows.push_back(row);
  }
  Widget menu = Container{.decoration = BoxDecoration{.color = options_.color.value_or(Theme::of(context).popupMenuColor()),
                                                      .borderRadius = BorderRadius::circular(options_.borderRadius),
                                                      .boxShadow = {BoxShadow{.color = Color{0x33000000},
                                                                              .offset = {0, 2},
                                                                              .blurRadius = 8}}},
                          .child = Column{.mainAxisSize = MainAxisSize::min,
                                          .crossAxisAlignment = CrossAxisAlignment::stretch,
                                          .children = std::move(rows)}};
  double top = options_.anchor.bottom();
  if (top + height > screen.height - kMenuScreenMargin) top = std::max(kMenuScreenMargin, screen.height - height - kMenuScreenMargin);
  if (width) {
    // Under the anchor, moved left as needed to stay clear of the screen's edges.
    double left = std::clamp(options_.anchor.left, kMenuScreenMargin, std::max(kMenuScreenMargin, screen.width - *width - kMenuScreenMargin));
    return Stack{.fit = StackFit::expand,
                 .children = {Positioned{.left = left, .top = top, .width = *width, .child = menu}}};
  }
  // As wide as its widest item, so no item wraps (between the usual menu widths of 112 and 280),
  // and held to the screen: it opens from the anchor's left edge, or, for an anchor on the
  // right half (a button at the end of an app bar), ends at its right edge.
  const Rect& a = options_.anchor;
  const bool fromRight = a.left + a.width / 2 > screen.width / 2;
  const double start = std::max(kMenuScreenMargin, a.left);
  const double end = std::min(screen.width - kMenuScreenMargin, a.right());
  const double room = std::max(0.0, fromRight ? end - kMenuScreenMargin : screen.width - kMenuScreenMargin - start);
  menu = ConstrainedBox{.constraints = BoxConstraints{.minWidth = std::min(kMenuMinWidth, room), .maxWidth = std::min(kMenuMaxWidth, room)},
                        .child = IntrinsicWidth{.child = menu}};
  Positioned placed{.top = top, .child = menu};
  if (fromRight) placed.right = screen.width - end;
  else placed.left = start;
  return Stack{.fit = StackFit::expand, .children = {placed}};
}

std::shared_ptr<RouteResult> openMenu(BuildContext& context, MenuOptions options) {
  NavigatorState& navigator = Navigator::of(context, options.useRootNavigator);
  auto route = std::make_shared<PopupMenuRoute>(std::move(options));
  auto result = route->result();
  navigator.pushRoute(std::move(route));
  return result;
}

namespace {

// The part of PopupMenuButton that needs its own place in the tree (for the box the menu opens
// under). Stateful so that the tap reaches it through a weak handle: the detector is captured at
// pointer down, and the button may be gone by the time the finger lifts.
struct PopupMenuOpener;
class PopupMenuOpenerState : public State<PopupMenuOpener> {
 public:
  Widget build(BuildContext& context) override;

 private:
  void openMenuHere();
};

struct PopupMenuOpener {
  Key key;
  std::function<std::vector<PopupMenuItem>(BuildContext&)> itemBuilder;
  std::function<void(const std::any&)> onSelected;
  std::function<void()> onCanceled;
  Widget child;
  using State = PopupMenuOpenerState;
};

Widget PopupMenuOpenerState::build(BuildContext&) {
  return GestureDetector{.behavior = HitTestBehavior::opaque,
                         .onTap = [weak = weakHandle(this)] {
                           if (auto self = weak.lock(); self && self->mounted()) self->openMenuHere();
                         },
                         .child = widget().child};
}

void PopupMenuOpenerState::openMenuHere() {
  BuildContext& ctx = context();
  auto result = openMenu(ctx, MenuOptions{.anchor = ctx.globalRect(), .items = widget().itemBuilder(ctx)});
  result->onComplete([onSelected = widget().onSelected, onCanceled = widget().onCanceled](const std::any& v) {
    if (v.has_value()) {
      if (onSelected) onSelected(v);
    } else if (onCanceled) {
      onCanceled();
    }
  });
}

}  // namespace

Widget PopupMenuButton::build(BuildContext&) const {
  if (!enabled || !itemBuilder) return child;
  return PopupMenuOpener{.itemBuilder = itemBuilder, .onSelected = onSelected, .onCanceled = onCanceled, .child = child};
}

}  // namespace plannora::ui
