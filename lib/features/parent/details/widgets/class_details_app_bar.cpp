/*
 * Lays out the head row of a detail page: the back button, a spacer that takes the free width, and
 * a group pushed to the right edge. The group is gathered in a list first, because the seen pill
 * is optional, and its order in the list is its order on screen. The widget holds no state: what
 * it shows comes from its fields and the portal colours, and a tap goes straight to the `onBack`
 * callback.
 */
#include "lib/features/parent/details/widgets/class_details_app_bar.h"

#include "lib/features/parent/details/widgets/detail_styles.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/icon.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

namespace {

// The opaque hit test makes the whole 38 by 38 square take the tap, not just the arrow glyph. The
// label on the outside is what tests and screen readers find, since the icon carries no text.
Widget backButton(const ParentPortalColors& c, std::function<void()> onBack) {
  return Semantics{.label = "Back",
                   .role = SemanticsRole::button,
                   .child = GestureDetector{
                       .behavior = HitTestBehavior::opaque,
                       .onTap = std::move(onBack),
                       .child = Container{.alignment = Alignment::center(),
                                          .decoration = BoxDecoration{.color = c.surface, .shape = BoxShape::circle},
                                          .width = 38,
                                          .height = 38,
                                          .child = Icon{.icon = IconData{detail_style::kArrowBack}, .size = 20,
                                                        .color = c.ink}}}};
}

// The radius of 999 is far larger than half the pill's height, so the ends come out fully round
// whatever the text size.
Widget seenPill(BuildContext& context, const ParentPortalColors& c) {
  return Container{.padding = {10, 5, 10, 5},
                   .decoration = BoxDecoration{.color = c.surface, .borderRadius = BorderRadius::circular(999)},
                   .child = Row{.mainAxisSize = MainAxisSize::min,
                                .spacing = 4,
                                .children = {Icon{.icon = IconData{detail_style::kVisibility}, .size = 13,
                                                  .color = c.inkSecondary},
                                             Text{.data = "SEEN",
                                                  .style = detail_style::text(context, 11, 700, c.inkSecondary)}}}};
}

}  // namespace

Widget ClassDetailsAppBar::build(BuildContext& context) const {
  const ParentPortalColors& c = parentPortalColors(context);
  std::vector<Widget> right;
  // Added before the avatar so that it stands to its left. When unseen nothing is added, so no
  // empty gap of 8 is left.
  if (seen) right.push_back(seenPill(context, c));
  right.push_back(Container{.alignment = Alignment::center(),
                            .decoration = BoxDecoration{.color = color, .shape = BoxShape::circle},
                            .width = 30,
                            .height = 30,
                            .child = Text{.data = initials, .style = detail_style::text(context, 11, 700, c.ink)}});
  right.push_back(Text{.data = studentName,
                       .style = detail_style::text(context, 14, 700, c.ink),
                       .maxLines = 1,
                       .overflow = TextOverflow::ellipsis});
  return Row{.spacing = 8, .children = {backButton(c, onBack), Spacer{}, Row{.mainAxisSize = MainAxisSize::min, .spacing = 8,
                                                                          .children = std::move(right)}}};
}

}  // namespace plannora
