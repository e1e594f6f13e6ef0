/*
 * Draws a centred block of text lines with an optional back control above it. The widget keeps no
 * state: each build reads the colours from the theme and asks the router again whether there is a
 * page to return to.
 */
#include "lib/shell/placeholder_screen.h"

#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/go_router.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/navigator.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/scaffold.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"
#include "platform/ui/theme.h"

namespace plannora {

using namespace ui;

Widget PlaceholderScreen::build(BuildContext& context) const {
  const ThemeData& theme = Theme::of(context);
  const Color muted = theme.textColor.withOpacity(0.6);
  std::vector<Widget> lines{
      Text{.data = screen, .style = {.fontSize = 20, .fontWeight = kFontBold, .color = theme.textColor},
           .textAlign = TextAlign::center},
      Text{.data = route, .style = {.fontSize = 13, .color = muted}, .textAlign = TextAlign::center},
      Text{.data = "This screen is not built yet.", .style = {.fontSize = 12, .color = muted},
           .textAlign = TextAlign::center},
  };
  // Left out when empty, since even an empty Text would add the column's spacing of 8 below the
  // last line.
  if (!detail.empty())
    lines.push_back(Text{.data = detail, .style = {.fontSize = 12, .color = muted}, .textAlign = TextAlign::center});

  // The empty box keeps the top row's child list valid when there is nothing to go back to.
  Widget back = SizedBox{};
  // maybeOf gives null when no router is above this context, so the screen can also be shown
  // alone. The tap handler keeps the bare router pointer, so the router must live as long as the
  // built widget.
  if (GoRouter* router = GoRouter::maybeOf(context); router && router->canPop())
    back = Semantics{.label = "Back",
                     .child = GestureDetector{
                         .behavior = HitTestBehavior::opaque,
                         .onTap = [router] { router->pop(); },
                         .child = Padding{.padding = EdgeInsets::all(16),
                                          .child = Text{.data = "‹ Back",
                                                        .style = {.fontSize = 15, .color = theme.primaryColor}}}}};

  // Expanded gives the text all the height below the back row, and the inner column shrinks to its
  // lines, so Center has free space to centre them in. The stretched outer column gives both parts
  // the full width.
  return Scaffold{
      .body = SafeArea{
          .child = Column{
              .crossAxisAlignment = CrossAxisAlignment::stretch,
              .children = {Row{.children = {back}},
                           Expanded{.child = Center{.child = Padding{
                                                        .padding = EdgeInsets::symmetric(24, 0),
                                                        .child = Column{.mainAxisSize = MainAxisSize::min,
                                                                        .spacing = 8,
                                                                        .children = std::move(lines)}}}}}}}};
}

}  // namespace plannora
