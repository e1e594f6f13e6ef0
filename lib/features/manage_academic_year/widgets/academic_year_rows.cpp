/*
 * Builds the tappable rows of the year screens: each build wraps a CustomInkWell in a Semantics
 * label and takes its text and tap handler from the widget's fields, keeping no state of its own.
 */
#include "lib/features/manage_academic_year/widgets/academic_year_rows.h"

#include "lib/design/font_utils_ex.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/common/custom_ink_well.h"
#include "platform/ui/flex.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"
#include "lib/design/theme_constants.h"

namespace plannora {

using namespace ui;

namespace {
}

// Expanded gives the text the width left over, which pushes the chevron to the far edge. The label
// is the text alone, so the chevron is not part of it. merge replaces just the colour of the
// chevron's style.
Widget AcademicYearBoxRow::build(BuildContext& context) const {
  const auto& colors = newDesignSystemColor(context);
  return Semantics{
      .label = text,
      .child = CustomInkWell{
          .onTap = onTap,
          .padding = EdgeInsets::symmetric(16, 16),
          .color = colors.cardColor,
          .borderColor = colors.outlineColor.withOpacity(0.35),
          .borderRadius = BorderRadius::circular(12),
          .child = Row{.spacing = 8,
                       .children = {Expanded{.child = Text{.data = text, .style = poppinsMedium14(context)}},
                                    Text{.data = "›",
                                         .style = poppinsMedium18(context).merge({.color = colors.secondaryTextColor})}}}}};
}

// The plus is a Text of its own, so callers pass the words without it. With no Expanded here, the
// words sit right beside the plus.
Widget AcademicYearAddRow::build(BuildContext& context) const {
  return Semantics{.label = text,
                   .child = CustomInkWell{
                       .onTap = onTap,
                       .padding = EdgeInsets::symmetric(16, 12),
                       .child = Row{.spacing = 8,
                                    .children = {Text{.data = "+", .style = poppinsSemiBold16(context).merge({.color = kLinkColor})},
                                                 Text{.data = text, .style = poppinsMedium14(context).merge({.color = kLinkColor})}}}}};
}

}  // namespace plannora
