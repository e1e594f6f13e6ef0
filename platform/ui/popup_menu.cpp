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

PopupMenuRoute::PopupMenuRoute(MenuOptions options)
    : ModalRoute(options.routeSettings, ModalBarrierStyle{.dismissible = true, .color = Color{0x00000000}}),
      options_(std::move(options)) {}

Widget PopupMenuRoute::buildContent(BuildContext& context) {
  Size screen = MediaQuery::of(context).size;
  double width = options_.width.value_or(std::max(112.0, options_.anchor.width));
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
  // Under the anchor, moved left/up as needed to stay 8 from the screen's edges.
  double left = std::clamp(options_.anchor.left, 8.0, std::max(8.0, screen.width - width - 8));
  double top = options_.anchor.bottom();
  if (top + height > screen.height - 8) top = std::max(8.0, screen.height - height - 8);
  return Stack{.fit = StackFit::expand,
               .children = {Positioned{
                   .left = left,
                   .top = top,
                   .width = width,
                   .child = Container{.decoration = BoxDecoration{.color = options_.color.value_or(Theme::of(context).popupMenuColor()),
                                                                  .borderRadius = BorderRadius::circular(options_.borderRadius),
                                                                  .boxShadow = {BoxShadow{.color = Color{0x33000000},
                                                                                          .offset = {0, 2},
                                                                                          .blurRadius = 8}}},
                                      .child = Column{.mainAxisSize = MainAxisSize::min, .children = std::move(rows)}}}}};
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
