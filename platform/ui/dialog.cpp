/*
 * Opens dialogs as modal routes and builds the surfaces shown in them. openDialog turns the
 * options into a route, pushes it on the chosen navigator and returns the result object that the
 * caller waits on. The route keeps the builder and passes the other route and barrier settings to
 * its modal base. AlertDialog stacks its parts in a column and wraps them in Dialog, which
 * supplies the centred, clipped surface.
 */
#include "platform/ui/dialog.h"

#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/semantics.h"
#include "platform/ui/theme.h"

namespace plannora::ui {

DialogRoute::DialogRoute(DialogOptions options)
    : ModalRoute(std::move(options.routeSettings),
                 ModalBarrierStyle{.dismissible = options.barrierDismissible,
                                   .color = options.barrierColor,
                                   .semanticsLabel = std::move(options.barrierLabel)}),
      builder_(std::move(options.builder)) {}

Widget DialogRoute::buildContent(BuildContext& context) {
  // Calling an empty std::function would throw, so a missing builder gives an empty widget
  // instead.
  return Semantics{.role = SemanticsRole::dialog, .child = builder_ ? builder_(context) : Widget()};
}

std::shared_ptr<RouteResult> openDialog(BuildContext& context, DialogOptions options) {
  NavigatorState& navigator = Navigator::of(context, options.useRootNavigator);
  auto route = std::make_shared<DialogRoute>(std::move(options));
  // Taken before the push, because the move leaves `route` null.
  auto result = route->result();
  navigator.pushRoute(std::move(route));
  return result;
}

Widget Dialog::build(BuildContext& context) const {
  const Color surface = backgroundColor.value_or(Theme::of(context).dialogBackgroundColor());
  return Center{.child = Padding{
                    .padding = insetPadding,
                    .child = ConstrainedBox{
                        .constraints = BoxConstraints{.minWidth = 280},
                        .child = Container{.decoration = BoxDecoration{.color = surface,
                                                                       .borderRadius = borderRadius},
                                           .clipBehavior = Clip::antiAlias,
                                           .child = child}}}};
}

Widget AlertDialog::build(BuildContext&) const {
  std::vector<Widget> rows;
  if (title) rows.push_back(Padding{.padding = {24, 24, 24, 0}, .child = title});
  if (content) rows.push_back(Padding{.padding = {24, 16, 24, 0}, .child = content});
  // Without actions the row is left out altogether, so its padding takes no space.
  if (!actions.empty())
    rows.push_back(Padding{.padding = {24, 16, 24, 24},
                           .child = Row{.mainAxisAlignment = MainAxisAlignment::end, .spacing = 8, .children = actions}});
  // An absent colour is passed on as absent, so the theme's colour is chosen in Dialog.
  return Dialog{.backgroundColor = backgroundColor,
                .child = Column{.mainAxisSize = MainAxisSize::min,
                                .crossAxisAlignment = CrossAxisAlignment::start,
                                .children = std::move(rows)}};
}

}  // namespace plannora::ui
