/*
 * Builds the column of title, subtitle and sideways-scrolling chips behind HorizontalChipView,
 * whatever the item type. That template turns its items into names, the selected item into an
 * index and onSelected into an index callback, so this code needs no template. A tap travels the
 * other way: the chip passes its index to onTapIndex, which looks up the item. No selection is
 * stored here, so the tint moves once the owner rebuilds the row.
 */
#include "lib/design/widgets/other/horizontal_chip_view.h"

#include "lib/design/dimensions.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/screen_units.h"
#include "lib/design/theme_constants.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/common/custom_ink_well.h"
#include "platform/ui/flex.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

Widget HorizontalChipRow::build(BuildContext& context) const {
  const ScreenUnits units = ScreenUnits::of(context);
  const NewDesignSystemColors& colors = newDesignSystemColor(context);
  const EdgeInsets sides = EdgeInsets::symmetric(horizontalPadding, 0);
  std::vector<Widget> column;
  // Each gap is added together with its text, so a missing title or subtitle leaves no blank space
  // above the chips.
  if (!title.empty()) {
    column.push_back(Padding{.padding = sides, .child = Text{.data = title, .style = poppinsBold14(context)}});
    column.push_back(SizedBox{.height = units.h(8)});
  }
  if (!subtitle.empty()) {
    column.push_back(Padding{.padding = sides,
                             .child = Text{.data = subtitle,
                                           .style = poppinsRegular14(context).merge({.color = colors.secondaryTextColor})}});
    column.push_back(SizedBox{.height = units.h(14)});
  }
  std::vector<Widget> chips;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // An empty optional equals no index, so without a selection no chip is tinted.
    const bool selected = selectedIndex == i;
    std::function<void()> tap;
    // The handler runs after build has returned, so it holds its own copies of the callback and
    // the index; a reference to i would dangle.
    if (onTapIndex) tap = [cb = onTapIndex, i] { cb(i); };
    // The chip's width is fixed, so a long name is cut with an ellipsis while the semantics label
    // keeps it whole.
    chips.push_back(Semantics{
        .label = names[i],
        .selected = selected,
        .child = CustomInkWell{.onTap = tap,
                               .width = units.w(60),
                               .height = units.h(42),
                               .padding = EdgeInsets::symmetric(0, units.h(8)),
                               .alignment = Alignment::center(),
                               .color = selected ? kAccentColor.withOpacity(0.1) : colors.cardColor,
                               .borderColor = selected ? std::optional<Color>(kAccentColor) : std::nullopt,
                               .borderRadius = kRadiusAll(units.r(8)),
                               .bounce = true,
                               .child = Text{.data = names[i],
                                             .style = poppinsMedium14(context).merge({.color = kAccentColor}),
                                             .maxLines = 1,
                                             .overflow = TextOverflow::ellipsis}}});
  }
  // The Row must take its minimum size, because a sideways scroll view gives its child unbounded
  // width.
  column.push_back(SingleChildScrollView{.scrollDirection = Axis::horizontal,
                                         .padding = sides,
                                         .child = Row{.mainAxisAlignment = MainAxisAlignment::start,
                                                      .mainAxisSize = MainAxisSize::min,
                                                      .spacing = spacing,
                                                      .children = std::move(chips)}});
  return Column{.mainAxisSize = MainAxisSize::min,
                .crossAxisAlignment = CrossAxisAlignment::start,
                .children = std::move(column)};
}

}  // namespace plannora
