/*
 * Wraps the text in an adapter, since a scroll view's slivers cannot hold a box directly.
 */
#include "lib/design/widgets/other/sliver_text.h"

#include "platform/ui/scroll_views.h"
#include "platform/ui/text.h"

namespace plannora {

ui::Widget SliverText::build(ui::BuildContext&) const {
  return ui::SliverToBoxAdapter{.child = ui::Text{.data = text, .style = style}};
}

}  // namespace plannora
