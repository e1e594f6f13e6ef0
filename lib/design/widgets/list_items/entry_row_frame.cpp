/*
 * Builds the padded, decorated box around an entry row's children and derives the title style that
 * goes with it; side padding scales with the screen's width, vertical padding with its height, and
 * the gap of 12 stays fixed.
 */
#include "lib/design/widgets/list_items/entry_row_frame.h"

#include "lib/design/screen_units.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"

namespace plannora {

using namespace ui;

Widget entryRowFrame(BuildContext& context, BoxDecoration decoration, std::vector<Widget> children) {
  const ScreenUnits u = ScreenUnits::of(context);
  return Container{.padding = EdgeInsets::symmetric(u.w(20), u.h(9)),
                   .decoration = std::move(decoration),
                   .child = Row{.spacing = 12, .children = std::move(children)}};
}

TextStyle entryTitleStyle(TextStyle base, bool struck) {
  base.height = 1.5;
  if (struck) {
    base.decoration = TextDecoration::lineThrough;
    // The line takes the text's colour as it is now, so base must have its final colour before the
    // call.
    base.decorationColor = base.color;
  }
  return base;
}

}  // namespace plannora
