/*
 * Pads the child by the larger of inset and minimum on chosen sides, and by the minimum alone on
 * the others.
 */
#include "platform/ui/safe_area.h"

#include "platform/ui/media_query.h"

namespace plannora::ui {

Widget SafeArea::build(BuildContext& context) const {
  const MediaQueryData* m = MediaQuery::maybeOf(context);
  EdgeInsets p = m ? m->padding : EdgeInsets{};
  // A top inset of 47 with a minimum of 16 pads 47, not 63.
  EdgeInsets e{left ? std::max(p.left, minimum.left) : minimum.left, top ? std::max(p.top, minimum.top) : minimum.top,
               right ? std::max(p.right, minimum.right) : minimum.right,
               bottom ? std::max(p.bottom, minimum.bottom) : minimum.bottom};
  return Padding{.padding = e, .child = child};
}

}  // namespace plannora::ui
