/*
 * Builds the filter button and its multi-select menu from the filters passed in. The full list of
 * kinds becomes the menu's items, a controller holds which are ticked, and each change travels
 * back through onChanged as a plain list of kinds. The widget keeps no selection of its own: the
 * caller has to pass the new list in filters for the next build to show it.
 */
#include "lib/features/search/widgets/search_widgets.h"

#include "lib/design/dimensions.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/screen_units.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/common/custom_image_view.h"
#include "lib/design/widgets/common/custom_ink_well.h"
#include "lib/design/widgets/dropdown/custom_dropdown.h"
#include "lib/features/search/search_screen_state.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/media_query.h"
#include "platform/ui/stack.h"
#include "platform/ui/text.h"
#include "lib/design/theme_constants.h"

namespace plannora {

using namespace ui;

Widget PopUpFilterButton::build(BuildContext& context) const {
  const ScreenUnits units = ScreenUnits::of(context);
  std::vector<DropdownItem<DropDownFilterItem>> items;
  // Walks the full default list rather than filters, so kinds that are off still get a row and the
  // order stays fixed. With filters holding only exam and task, six rows appear and the second and
  // third are ticked.
  for (const DropDownFilterItem& kind : defaultSearchFilters()) {
    // Matches on type alone, so a differing colour or state in the caller's item doesn't untick
    // the row.
    const bool on = std::any_of(filters.begin(), filters.end(), [&](const auto& f) { return f.type == kind.type; });
    items.push_back({kind, on});
  }
  // A local copy, because the controller's callback can run after this struct is gone; capturing
  // this would leave it dangling.
  auto onChanged = this->onChanged;
  // Made anew on each build, so its ticks start from the current filters.
  auto controller = std::make_shared<DropdownController<DropDownFilterItem>>(
      std::move(items),
      DropdownController<DropDownFilterItem>::Options{
          .enableMultiSelection = true,
          .onMultiSelectionChanged = [onChanged](const std::vector<DropdownItem<DropDownFilterItem>>& selected) {
            std::vector<DropDownFilterItem> kinds;
            // The reported items are the ones from defaultSearchFilters(), with their colour and
            // state, not the caller's own.
            for (const auto& item : selected) kinds.push_back(item.value);
            // Calling an empty std::function throws, so a button without a handler just reports
            // nothing.
            if (onChanged) onChanged(kinds);
          }});
  // Both colours are resolved now and captured by value, since the builders below run later, when
  // this context reference may no longer be valid.
  const ui::Color text = newDesignSystemColor(context).textColor;
  const ui::Color card = newDesignSystemColor(context).cardColor;
  return CustomDropdown<DropDownFilterItem>{
      .key = ValueKey<std::string>("search-filters"),
      .controller = controller,
      .dropdownStyle = {.borderRadius = kRadiusAll(units.r(10)),
                        .elevation = 2,
                        .color = card,
                        .padding = EdgeInsets::symmetric(units.w(8), units.h(8)),
                        .offset = Offset{-120, 55},
                        .width = 180},
      .itemBuilder = [text](BuildContext& c, const DropdownItem<DropDownFilterItem>& item, int, bool selected) -> Widget {
        // Rows take their units from the context they are built with, not from the button's.
        const ScreenUnits u = ScreenUnits::of(c);
        return Padding{
            .padding = EdgeInsets::symmetric(0, 6),
            .child = Row{.crossAxisAlignment = CrossAxisAlignment::center,
                         .children = {Container{.decoration = BoxDecoration{.color = ui::Color{item.value.color.value}.withOpacity(0.10),
                                                                            .borderRadius = kRadiusAll(u.r(6))},
                                                .width = 24,
                                                .height = 24},
                                      SizedBox{.width = 10},
                                      Expanded{.child = Text{.data = item.value.title(),
                                                             .style = poppinsMedium14(c).merge({.color = text})}},
                                      CustomImageView{.imagePath = selected ? "assets/svgs/filled_tick.svg"
                                                                            : "assets/svgs/empty_tick.svg",
                                                      .width = 20,
                                                      .height = 20,
                                                      .semanticLabel = selected ? "On" : "Off"}}}};
      },
      .buttonBuilder = [units, card](BuildContext&, std::function<void()> toggle) -> Widget {
        // Width and height both use units.h, which keeps the button square at any screen ratio.
        return CustomInkWell{.onTap = std::move(toggle),
                             .width = units.h(48),
                             .height = units.h(48),
                             .color = card,
                             .borderRadius = BorderRadius::circular(units.h(12)),
                             .child = Center{.child = CustomImageView{.imagePath = "assets/svgs/filters_icon.svg",
                                                                      .width = units.h(15),
                                                                      .height = units.h(15),
                                                                      .color = kAccentColor,
                                                                      .semanticLabel = "Filters"}}};
      },
      .keepOpenOnSelection = true};
}

}  // namespace plannora
