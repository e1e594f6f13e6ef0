/*
 * Builds the list of selectable durations, the box that shows the current one, and the draggable
 * sheet that offers them. A tap on the box opens a modal sheet and hands it copies of the
 * selection, the items and the callback; a tap on a row passes that row's item straight to the
 * callback. Nothing here stores the new choice or pops the sheet, so the caller has to do both,
 * rebuilding the box with the new selection for it to show.
 */
#include "lib/design/fields/custom_pop_up_selection_view.h"

#include "lib/design/dimensions.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/screen_units.h"
#include "lib/design/theme_ex.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/form.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/icon.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/text.h"
#include "lib/design/icon_points.h"
#include "platform/ui/material_icons.h"

namespace plannora {

namespace {

constexpr int kCheckCodePoint = ui::material_icons::kCheckCircleOutline;

}  // namespace

// Built once, on the first call, and shared afterwards; the returned reference stays valid until
// the program's statics are destroyed.
const std::vector<DurationOption>& customDurations() {
  static const std::vector<DurationOption> durations = [] {
    std::vector<DurationOption> list;
    // Both ends are included: (120 - 15) / 5 + 1 = 22 entries, with index i holding 15 + 5 * i
    // minutes.
    for (int minutes = 15; minutes <= 120; minutes += 5) {
      const std::string text = std::to_string(minutes) + " minutes";
      list.push_back({text, minutes, text});
    }
    return list;
  }();
  return durations;
}

ui::Widget DropdownBottomSheetView::build(ui::BuildContext& context) const {
  const ScreenUnits units = ScreenUnits::of(context);
  // Copied into locals because the builder below can run after this method has returned; capturing
  // this would tie it to the widget's lifetime.
  const DurationOption chosen = selected;
  const std::vector<DurationOption> rows = items;
  const auto report = onChanged;
  // The sizes are fractions of the available height: the sheet opens at half and can be dragged
  // between a quarter and 95 %.
  return ui::DraggableScrollableSheet{
      .initialChildSize = 0.5,
      .minChildSize = 0.25,
      .maxChildSize = 0.95,
      .expand = false,
      .builder = [units, chosen, rows, report](ui::BuildContext& sheet) -> ui::Widget {
        // Black on the light sheet; the dark sheet is near black itself, so there the handle and
        // the chosen row's outline take the theme's ink (white) to stay visible.
        const ui::Color ink = genericThemeData(sheet).iconColor;
        std::vector<ui::Widget> list;
        for (const DurationOption& item : rows) {
          // Equality covers title, minutes and value together, so an unset selection (empty texts,
          // 0 minutes) marks no row of customDurations().
          const bool isSelected = item == chosen;
          // The expanded text takes the free width, which pushes the tick of the chosen row to the
          // far end.
          std::vector<ui::Widget> row{ui::Expanded{.child = ui::Text{.data = item.title, .style = poppinsRegular15(sheet)}}};
          if (isSelected) {
            row.push_back(ui::SizedBox{.width = units.w(12)});
            row.push_back(ui::Icon{.icon = {.codePoint = kCheckCodePoint}, .size = 20,
                                   .color = newDesignSystemColor(sheet).textColor});
          }
          // Unchosen rows keep a transparent border of the same width 1, so choosing a row changes
          // the colour of its outline and not its geometry.
          list.push_back(ui::GestureDetector{
              .key = ui::ValueKey("duration-" + item.value),
              .behavior = ui::HitTestBehavior::opaque,
              .onTap = [report, item] {
                if (report) report(item);
              },
              .child = ui::Container{
                  .padding = ui::EdgeInsets::symmetric(units.h(20), units.w(12)),
                  .decoration = ui::BoxDecoration{.border = ui::Border::all(isSelected ? ink : ui::Colors::transparent, 1),
                                                  .borderRadius = ui::BorderRadius::circular(units.r(12))},
                  .child = ui::Row{.children = std::move(row)}}});
        }
        return ui::Column{
            .mainAxisSize = ui::MainAxisSize::max,
            .children = {ui::SizedBox{.height = units.h(12)},
                         ui::Container{.key = ui::ValueKey("popUpSheetHandle"),
                                       .decoration = ui::BoxDecoration{.color = ink,
                                                                       .borderRadius = ui::BorderRadius::circular(units.r(12))},
                                       .width = 50,
                                       .height = 8},
                         ui::SizedBox{.height = units.h(12)},
                         ui::Expanded{.child = ui::ListView{.padding = ui::EdgeInsets{units.w(30), 0, units.w(30), units.h(30)},
                                                            .children = std::move(list)}}}};
      }};
}

ui::Widget CustomPopUpSelectionView::build(ui::BuildContext& context) const {
  const ScreenUnits units = ScreenUnits::of(context);
  const GenericThemeData& generic = genericThemeData(context);
  // The hint depends on the title alone, not on minutes; an empty title switches both the text and
  // its opacity.
  const bool hasTitle = !selected.title.empty();
  ui::BuildContext* ctx = &context;
  DurationOption chosen = selected;
  std::vector<DurationOption> rows = items;
  auto report = onChanged;
  // Holds copies made at build time, so an open sheet keeps outlining the selection it was opened
  // with.
  auto open = [ctx, chosen, rows, report, units] {
    const ui::Color sheetColour = genericThemeData(*ctx).bottomSheetColor;
    ui::openModalBottomSheet(*ctx, {.builder = [chosen, rows, report](ui::BuildContext&) -> ui::Widget {
                                      return DropdownBottomSheetView{.selected = chosen, .items = rows, .onChanged = report};
                                    },
                                    .isScrollControlled = true,
                                    .useRootNavigator = true,
                                    .backgroundColor = sheetColour,
                                    .borderRadius = kRadiusTopLeftRight(units.r(30))});
  };
  // Opaque hit testing makes the whole box react to a tap, including the empty space between the
  // text and the arrow.
  ui::Widget box = ui::GestureDetector{
      .key = ui::ValueKey("popUpSelectionBox"),
      .behavior = ui::HitTestBehavior::opaque,
      .onTap = open,
      .child = ui::Container{
          .padding = ui::EdgeInsets::symmetric(units.w(15), units.h(14)),
          .decoration = ui::BoxDecoration{.color = fillColor, .borderRadius = ui::BorderRadius::circular(units.r(6))},
          .width = width,
          .child = ui::Row{.children = {
                               ui::Expanded{.child = ui::Text{
                                                .data = hasTitle ? selected.title : hintText,
                                                .style = poppinsRegular15(context).merge(
                                                    {.color = generic.textColor.withOpacity(hasTitle ? 1.0 : 0.5)})}},
                               ui::Icon{.icon = {.codePoint = icon_points::kKeyboardArrowDown}, .size = 20,
                                        .color = generic.iconColor}}}}};
  // Joins the form; never fails it.
  ui::Widget field = ui::FormField<std::string>{.builder = [box](ui::FormFieldState<std::string>&) { return box; }};
  // The column aligns its children to the start instead of stretching them, so the box keeps the
  // width it was given while the title and subtitle take their own.
  return ui::Padding{
      .padding = margin,
      .child = ui::Column{.mainAxisSize = ui::MainAxisSize::min,
                          .crossAxisAlignment = ui::CrossAxisAlignment::start,
                          .children = {ui::Text{.data = title, .style = poppinsMedium14(context)},
                                       ui::SizedBox{.height = units.h(6)},
                                       ui::Text{.data = subtitle,
                                                .style = poppinsRegular14(context).merge(
                                                    {.color = newDesignSystemColor(context).secondaryTextColor})},
                                       ui::SizedBox{.height = units.h(13)}, std::move(field)}}};
}

}  // namespace plannora
