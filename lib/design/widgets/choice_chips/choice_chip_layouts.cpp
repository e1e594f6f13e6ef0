/*
 * Builds the widgets with which a form offers a choice of options: headings, three wraps of chips,
 * a dropdown, and a subject field with its bottom sheet. Options come in as ChipEntry values that
 * already say whether they are picked, and the chips keep no choice of their own. A tap reports
 * the option's position through a callback, so the caller has to update its entries and rebuild
 * before a chip shows the new choice. Sizes in design units pass through ScreenUnits, and colours
 * come from WidgetLook, the theme groups or kAccentBlue.
 */
#include "lib/design/widgets/choice_chips/choice_chip_layouts.h"

#include <algorithm>

#include "lib/design/dimensions.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/screen_units.h"
#include "lib/design/shared_color_groups.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/common/custom_ink_well.h"
#include "lib/design/spacing.h"
#include "lib/design/widgets/dropdown/custom_dropdown.h"
#include "lib/design/widgets/dropdown/default_dropdown_item_widget.h"
#include "lib/design/widgets/widget_look.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/icon.h"
#include "platform/ui/input_decoration.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/layout_builder.h"
#include "platform/ui/media_query.h"
#include "platform/ui/navigator.h"
#include "platform/ui/paint_effects.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"
#include "platform/ui/theme.h"
#include "platform/ui/wrap.h"
#include "lib/design/icon_points.h"

namespace plannora {

using namespace ui;

namespace {


Widget label(const std::string& text, TextStyle style) {
  return Text{.data = text, .style = std::move(style), .maxLines = 1, .overflow = TextOverflow::ellipsis};
}

// A chip size in design units, scaled; none stays none.
std::optional<double> scaled(std::optional<double> design, double scale) {
  if (!design) return std::nullopt;
  return *design * scale;
}

// The hint style of the theme's input decoration.
TextStyle inputHintStyle(BuildContext& context) {
  // Either the extension or its hint style may be absent. The pointer is tested before it is read,
  // and poppinsMedium12 stands in for both cases.
  const InputDecorationTheme* decoration = Theme::of(context).extension<InputDecorationTheme>();
  return decoration && decoration->defaults.hintStyle ? *decoration->defaults.hintStyle : poppinsMedium12(context);
}

// A chip's label, centred in the chip. A chip with a fixed width centres its label in that width;
// one without takes its label's width (a centring box without a width to centre in would take
// the wrap's whole width and put every chip on a row of its own), and centres it in the chip's
// height when the chip has one.
std::optional<Alignment> chipAlignment(std::optional<double> width) {
  return width ? std::optional<Alignment>(Alignment::center()) : std::nullopt;
}
// Counterpart of chipAlignment, to be called with the same width: with one, the chip's own
// alignment centres the text, and without one, the Center does. Different widths would centre
// twice or not at all.
Widget chipLabel(Widget text, std::optional<double> width) {
  if (width) return text;
  return Center{.widthFactor = 1, .child = std::move(text)};
}

// Turns the layout's index callback into one chip's tap handler. The closure copies the callback
// and the index, so it does not depend on the layout reference, which may be gone by the time of
// the tap. Without onTap the result is an empty function, not a closure that would throw
// bad_function_call when run.
std::function<void()> tapOf(const ChipLayout& layout, std::size_t i) {
  if (!layout.onTap) return {};
  return [onTap = layout.onTap, i] { onTap(i); };
}

// A chip says whether it is picked: a button that stays pressed while its option is chosen.
Widget pickedChip(const ChipEntry& e, Widget chip) { return Semantics{.selected = e.selected, .child = std::move(chip)}; }

}  // namespace

// A missing and an empty colour both fall back to #78909C, so there is a colour to paint in either
// case. The theme's brightness is handed on with the hex, so the result may differ between light
// and dark for the same entry.
Color chipDotColour(BuildContext& context, const std::optional<std::string>& colour) {
  std::string hex = colour && !colour->empty() ? *colour : "#78909C";
  return resolveEntryColour(hex, Theme::of(context).brightness);
}

// Title and subtitle are each optional and bring their own gap below, so an empty one leaves no
// stray space and two empty ones give a column without children.
Widget choiceChipHeadV2(BuildContext& context, const std::string& title, const std::string& subtitle) {
  const WidgetLook look = WidgetLook::of(context);
  const ScreenUnits u = ScreenUnits::of(context);
  std::vector<Widget> head;
  if (!title.empty()) {
    head.push_back(Row{.children = {Flexible{.child = Text{.data = title,
                                                           .style = poppinsMedium16(context).merge({.color = look.textColor})}}}});
    head.push_back(SizedBox{.height = u.h(6)});
  }
  if (!subtitle.empty()) {
    head.push_back(Text{.data = subtitle, .style = poppinsRegular14(context).merge({.color = look.secondaryTextColor})});
    head.push_back(SizedBox{.height = u.h(13)});
  }
  return Column{.mainAxisSize = MainAxisSize::min, .crossAxisAlignment = CrossAxisAlignment::start, .children = head};
}

Widget choiceChipHeadV3(BuildContext& context, const std::string& title, const std::string& subtitle) {
  const WidgetLook look = WidgetLook::of(context);
  const ScreenUnits u = ScreenUnits::of(context);
  std::vector<Widget> head;
  if (!title.empty()) {
    head.push_back(Text{.data = title,
                        .style = poppinsMedium11(context).merge({.fontWeight = FontWeight::w600, .color = look.fieldLabelColor})});
    head.push_back(SizedBox{.height = u.h(6)});
  }
  if (!subtitle.empty()) {
    head.push_back(Text{.data = subtitle, .style = poppinsRegular14(context).merge({.color = look.secondaryTextColor})});
    head.push_back(SizedBox{.height = u.h(13)});
  }
  return Column{.mainAxisSize = MainAxisSize::min, .crossAxisAlignment = CrossAxisAlignment::start, .children = head};
}

// An empty title gives a box of no size, without the gap below and without the star even when
// isRequired is set.
Widget choiceChipHeadV4(BuildContext& context, const std::string& title, bool isRequired) {
  if (title.empty()) return SizedBox{.width = 0, .height = 0};
  const WidgetLook look = WidgetLook::of(context);
  // Title and star are spans of one text, so the star follows the last word when the title wraps.
  std::vector<TextSpan> spans{TextSpan{.text = title, .style = poppinsSemiBold12(context).merge({.color = look.textColor})}};
  if (isRequired)
    spans.push_back(TextSpan{.text = " *", .style = poppinsSemiBold12(context).merge({.color = Color{0xFFE94B6F}})});
  return Column{.mainAxisSize = MainAxisSize::min,
                .crossAxisAlignment = CrossAxisAlignment::start,
                .children = {RichText{.text = TextSpan{.children = std::move(spans)}},
                             SizedBox{.height = ScreenUnits::of(context).h(8)}}};
}

// A chip sizes itself in one of two ways. With a chipWidth it takes the scaled width, no padding
// and a centred label; without one it is as wide as its label plus 12 scaled units on each side.
// The index i ties the chip to its entry, so the callback reports the position in layout.entries.
Widget choiceChipWrapV2(BuildContext& context, const ChipLayout& layout) {
  const ScreenUnits u = ScreenUnits::of(context);
  std::vector<Widget> chips;
  for (std::size_t i = 0; i < layout.entries.size(); ++i) {
    const ChipEntry& e = layout.entries[i];
    chips.push_back(pickedChip(e, CustomInkWell{
        .onTap = tapOf(layout, i),
        .width = scaled(layout.chipWidth, u.scaleWidth),
        .height = scaled(layout.chipHeight, u.scaleHeight),
        .padding = layout.chipWidth ? EdgeInsets{} : EdgeInsets::symmetric(u.w(12), u.h(8)),
        .alignment = chipAlignment(layout.chipWidth),
        .color = e.selected ? kAccentBlue : kAccentBlue.withOpacity(0.1),
        .borderColor = kAccentBlue,
        .borderRadius = kRadiusAll(u.r(8)),
        .child = chipLabel(label(e.label, poppinsMedium14(context).merge({.color = e.selected ? Colors::white : kAccentBlue})),
                           layout.chipWidth)}));
  }
  return Wrap{.spacing = layout.spacing, .runSpacing = layout.runSpacing, .children = std::move(chips)};
}

// Draws the chips in one of six styles. chipFor builds a single chip: it first sets what the
// styles share, then the switch sets the colours, the radius and, for style five, the padding.
// Style five ends in a row of equal segments; the others flow in a wrap that can end with an add
// chip.
Widget choiceChipWrapV3(BuildContext& context, const ChipLayout& layout, ItemViewType type, std::function<void()> onAddNew) {
  const FormFieldsThemeDataV3& f = formFieldsThemeDataV3(context);
  const WidgetLook look = WidgetLook::of(context);
  const ScreenUnits u = ScreenUnits::of(context);
  // Every chip style labels at 13 sp.
  const TextStyle chipText = poppinsMedium12(context).merge({.fontSize = u.sp(13)});
  // Captures by reference and so must not be called after this function returns; the tap handlers
  // it gets from tapOf hold copies.
  auto chipFor = [&](std::size_t i) -> Widget {
    const ChipEntry& e = layout.entries[i];
    const bool s = e.selected;
    const std::optional<double> width = scaled(layout.chipWidth, u.scaleWidth);
    // The equal segments of style five are as wide as their share of the row: their labels
    // centre in it.
    const bool fixedWidth = width || type == ItemViewType::five;
    CustomInkWell chip{.onTap = tapOf(layout, i),
                       .width = width,
                       .height = scaled(layout.chipHeight, u.scaleHeight),
                       .padding = EdgeInsets::symmetric(u.w(14), u.h(8)),
                       .alignment = fixedWidth ? std::optional<Alignment>(Alignment::center()) : std::nullopt};
    TextStyle text = chipText;
    // There is no default case, so a new ItemViewType value would keep the plain chip without
    // colours until it gets a case here.
    switch (type) {
      case ItemViewType::one:
      case ItemViewType::two:
        chip.color = s ? f.chipWrapSelectedColor : Colors::transparent;
        chip.borderColor = f.chipWrapSelectedColor;
        chip.borderRadius = kRadiusAll(100);
        text.color = s ? Colors::white : f.chipWrapSelectedColor;
        break;
      case ItemViewType::three:
        chip.color = s ? f.viewType3SelectedFillColor : f.viewType3FillColor;
        chip.borderRadius = kRadiusAll(u.r(12));
        text.color = s ? Colors::white : f.viewType3TextColor;
        break;
      case ItemViewType::four:
        chip.color = s ? f.viewType4SelectedFillColor : f.viewType4FillColor;
        chip.borderColor = s ? f.viewType4SelectedBorderColor : f.viewType4BorderColor;
        chip.borderRadius = kRadiusAll(u.r(20));
        text.color = s ? f.viewType4SelectedTextColor : f.viewType4TextColor;
        break;
      case ItemViewType::five:
        chip.color = s ? f.viewType5SelectedFillColor : f.viewType5FillColor;
        chip.borderRadius = kRadiusAll(10);
        // A segment's width comes from its share of the row, so side padding would only take room
        // from the label.
        chip.padding = EdgeInsets::symmetric(0, u.h(8));
        text.color = s ? f.viewType5SelectedTextColor : f.viewType5TextColor;
        break;
      case ItemViewType::six:
        chip.color = s ? f.viewType6SelectedFillColor : f.viewType6FillColor;
        chip.borderColor = s ? f.viewType6SelectedBorderColor : f.viewType6BorderColor;
        chip.borderRadius = kRadiusAll(u.r(12));
        text.color = s ? f.viewType6SelectedTextColor : f.viewType6TextColor;
        break;
    }
    // A fixed chip is centred by its alignment, which style five sets even though its width may be
    // none. In the other branch the width is known to be none, hence the nullopt, and chipLabel
    // has to do the centring.
    chip.child = fixedWidth ? label(e.label, text) : chipLabel(label(e.label, text), std::nullopt);
    return pickedChip(e, chip);
  };
  // Expanded shares the row out equally, whatever the label lengths: three segments in a width of
  // 316 lose two gaps of 8 and get 100 each. The branch returns before the add chip, so onAddNew
  // plays no part in style five.
  if (type == ItemViewType::five) {
    std::vector<Widget> segments;
    for (std::size_t i = 0; i < layout.entries.size(); ++i) segments.push_back(Expanded{.child = chipFor(i)});
    return Row{.spacing = 8, .children = std::move(segments)};
  }
  std::vector<Widget> chips;
  for (std::size_t i = 0; i < layout.entries.size(); ++i) chips.push_back(chipFor(i));
  // The add chip comes last and has no entry behind it. Its tap calls onAddNew directly, so the
  // indices given to onTap still match layout.entries.
  if (onAddNew) {
    chips.push_back(CustomInkWell{.onTap = std::move(onAddNew),
                                  .padding = EdgeInsets::symmetric(u.w(22), u.h(8)),
                                  .color = look.accentTintColor,
                                  .borderRadius = kRadiusAll(u.r(10)),
                                  .child = Row{.mainAxisSize = MainAxisSize::min,
                                               .spacing = 4,
                                               .children = {Icon{.icon = IconData{icon_points::kAdd}, .size = 18, .color = kAccentBlue},
                                                            Text{.data = "Add new", .style = chipText.merge({.color = kAccentBlue})}}}});
  }
  return Wrap{.spacing = layout.spacing, .runSpacing = layout.runSpacing, .children = std::move(chips)};
}

// Takes less from the layout than the other wraps: the height is 48 and the gaps are 8 and 9, all
// scaled, so chipHeight, spacing and runSpacing have no effect here. A picked chip has no border,
// while the others get a faint one.
Widget choiceChipWrapV4(BuildContext& context, const ChipLayout& layout) {
  const ScreenUnits u = ScreenUnits::of(context);
  std::vector<Widget> chips;
  for (std::size_t i = 0; i < layout.entries.size(); ++i) {
    const ChipEntry& e = layout.entries[i];
    const std::optional<double> width = scaled(layout.chipWidth, u.scaleWidth);
    chips.push_back(pickedChip(e, CustomInkWell{
        .onTap = tapOf(layout, i),
        .width = width,
        .height = u.h(48),
        .padding = EdgeInsets::symmetric(u.w(12), u.h(8)),
        .alignment = chipAlignment(width),
        .color = e.selected ? kAccentBlue : kAccentBlue.withOpacity(0.08),
        .border = e.selected ? std::nullopt : std::optional<Border>(Border::all(kAccentBlue.withOpacity(0.1), 1)),
        .borderRadius = kRadiusAll(u.r(10)),
        .child = chipLabel(label(e.label, poppinsSemiBold13(context).merge({.color = e.selected ? Colors::white : kAccentBlue})),
                           width)}));
  }
  return Wrap{.spacing = u.w(8), .runSpacing = u.h(9), .children = std::move(chips)};
}

// Shows the options as a closed field with the picked labels and opens a list on a tap. Each build
// makes the items, the shown text and the controller anew from entries. The controller's values
// are positions in entries, so onTap gets the same kind of index as it does from the chips.
Widget ChipDropdown::build(BuildContext& context) const {
  const WidgetLook look = WidgetLook::of(context);
  const ScreenUnits u = ScreenUnits::of(context);
  const bool v3 = style == ChipDropdownStyle::v3;
  const BorderRadius radius = kRadiusAll(u.r(v3 ? 12 : 8));
  using Controller = DropdownController<std::size_t>;
  std::vector<DropdownItem<std::size_t>> items;
  std::string shown;
  std::optional<std::string> dot;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    items.push_back({.value = i, .isSelected = entries[i].selected});
    if (!entries[i].selected) continue;
    // Labels are joined in entry order: with Math and Art picked out of three, the field reads
    // "Math, Art".
    shown += (shown.empty() ? "" : ", ") + entries[i].label;
    // The first picked entry that has a colour gives the dot, and later ones do not replace it.
    if (!dot && entries[i].colour) dot = entries[i].colour;
  }
  Controller::Options options{.enableMultiSelection = isMultiSelect};
  if (onTap) {
    options.onSelectionChanged = [onTap = onTap](const DropdownItem<std::size_t>& item) { onTap(item.value); };
    // The multi-selection callback hands over the whole selection: the tapped row is the one
    // whose state changed since the last report.
    auto known = std::make_shared<std::vector<bool>>();
    // Has to run before items is moved into the controller below, or known would start empty and
    // no change would ever be found.
    for (const auto& item : items) known->push_back(item.isSelected);
    // Say A is picked out of A, B and C, so known is {1, 0, 0}. A tap on C hands over A and C, now
    // becomes {1, 0, 1}, the first difference is at 2 and onTap(2) runs. A second tap on C gives
    // {1, 0, 0} and index 2 again. The shared pointer lets copies of the callback compare with the
    // same last report.
    options.onMultiSelectionChanged = [onTap = onTap, known](const std::vector<DropdownItem<std::size_t>>& selected) {
      std::vector<bool> now(known->size(), false);
      for (const auto& item : selected)
        if (item.value < now.size()) now[item.value] = true;
      for (std::size_t i = 0; i < now.size(); ++i) {
        if (now[i] == (*known)[i]) continue;
        *known = std::move(now);
        // known already holds the new state when onTap runs, so a report that arrives during the
        // call is compared with this one. The return must follow, because now has been moved from.
        onTap(i);
        return;
      }
    };
  }
  auto controller = std::make_shared<Controller>(std::move(items), std::move(options));

  std::vector<Widget> row;
  if (v3 && dot) {
    row.push_back(Container{.decoration = BoxDecoration{.color = chipDotColour(context, dot), .shape = BoxShape::circle},
                            .width = 10,
                            .height = 10});
  }
  const TextStyle value = (v3 ? poppinsMedium16(context) : poppinsMedium14(context)).merge({.color = look.textColor});
  // An empty text means that nothing is picked or that the picked labels are empty; both show the
  // muted prompt.
  row.push_back(Expanded{.child = shown.empty() ? label("Select", value.merge({.color = look.secondaryTextColor}))
                                                : label(shown, value)});
  row.push_back(Icon{.icon = IconData{icon_points::kExpandMore}, .color = look.textColor});
  const double screenWidth = getAvailableWidth(context);
  const BoxDecoration fill{.color = v3 ? look.fieldFillColor : look.cardColor, .borderRadius = radius};
  const EdgeInsets padding = EdgeInsets::symmetric(u.w(16), 0);
  // The list's height cap is maxHeight in design units, or 250 when none is given, and is scaled
  // in either case. The builders may run after build has returned, so they capture copies of the
  // entries and the row.
  return CustomDropdown<std::size_t>{
      .controller = controller,
      .dropdownStyle = DropdownStyle{.borderRadius = radius,
                                     .color = look.cardColor,
                                     .offset = Offset{0, u.h(55)},
                                     .maxHeight = u.h(maxHeight.value_or(250)),
                                     .border = BorderSide{.color = look.accentTintColor, .width = 2}},
      .itemBuilder = [entries = entries](BuildContext&, const DropdownItem<std::size_t>& item, int index,
                                         bool isSelected) -> Widget {
        // index is the row's place in the list and decides the first and last look, while
        // item.value is the position in entries and picks the label. The bounds check gives an
        // empty text for a value without an entry.
        const std::size_t i = static_cast<std::size_t>(index);
        return DefaultDropdownItemWidget{.isSelected = isSelected,
                                         .isFirst = i == 0,
                                         .isLast = i + 1 == entries.size(),
                                         .text = item.value < entries.size() ? entries[item.value].label : ""};
      },
      .buttonBuilder = [row = std::move(row), fill, padding, screenWidth](BuildContext&, std::function<void()> toggle) -> Widget {
        // As wide as the screen, or as the room the field has when that is less.
        return LayoutBuilder{.builder = [=](BuildContext&, const BoxConstraints& c) -> Widget {
          // On a screen 400 wide, in a place that leaves 320, the field is 320 wide. Opaque hit
          // testing lets the padding and gaps open the list too, not just the text and the icon.
          return GestureDetector{.behavior = HitTestBehavior::opaque,
                                 .onTap = toggle,
                                 .child = Container{.padding = padding,
                                                    .decoration = fill,
                                                    .width = std::min(screenWidth, c.maxWidth),
                                                    .height = 50,
                                                    .child = Row{.spacing = 8, .children = row}}};
        }};
      }};
}

// Builds the closed subject field. A null selected and an entry with an empty label are treated
// alike and show the hint. The pointer is read during the call only, so the entry need not outlive
// it.
Widget subjectPickerTrigger(BuildContext& context, const ChipEntry* selected, const std::string& hint, bool hasError,
                            std::function<void()> onTap) {
  const WidgetLook look = WidgetLook::of(context);
  const ScreenUnits u = ScreenUnits::of(context);
  std::vector<Widget> row;
  if (selected && !selected->label.empty()) {
    // A picked subject gets a dot even without a colour of its own, through the fallback in
    // chipDotColour. ChipDropdown leaves the dot out in that case.
    row.push_back(Container{.decoration = BoxDecoration{.color = chipDotColour(context, selected->colour), .shape = BoxShape::circle},
                            .width = 10,
                            .height = 10});
    row.push_back(SizedBox{.width = u.w(8)});
    row.push_back(Expanded{.child = label(selected->label, poppinsMedium16(context).merge({.color = look.fieldTextColor}))});
  } else {
    row.push_back(Expanded{.child = label(hint, inputHintStyle(context))});
  }
  row.push_back(Icon{.icon = IconData{icon_points::kExpandMore}, .color = look.textColor});
  return CustomInkWell{.onTap = std::move(onTap),
                       .height = 50,
                       .padding = EdgeInsets::symmetric(u.w(16), 0),
                       .color = look.fieldFillColor,
                       .borderColor = hasError ? look.errorColor : Colors::transparent,
                       .borderRadius = kRadiusAll(u.r(12)),
                       .child = Row{.children = std::move(row)}};
}

// Opens the sheet and answers through the callbacks. The handlers close the sheet before they call
// back, because Navigator::pop removes the topmost route: after the callback, that might be a
// screen the callback has just opened. A pick reports the position in entries, and Done closes the
// sheet without a report.
void openSubjectSheet(BuildContext& context, std::vector<ChipEntry> entries, bool canEdit,
                      std::function<void(std::size_t)> onPick, std::function<void()> onEdit,
                      std::function<void()> onAddNew) {
  const WidgetLook look = WidgetLook::of(context);
  const ScreenUnits u = ScreenUnits::of(context);
  // The builder may run after this function has returned, so it owns the entries and callbacks and
  // holds look and u by value. Those two stay as they were at the moment of opening, while text
  // styles and dot colours are read through the sheet's own context.
  openModalBottomSheet(
      context,
      {.builder = [entries = std::move(entries), canEdit, onPick = std::move(onPick), onEdit = std::move(onEdit),
                   onAddNew = std::move(onAddNew), look, u](BuildContext& sheet) -> Widget {
         // Half the height that the sheet's context reports, so 400 on a screen of 800.
         const double maxListHeight = MediaQuery::of(sheet).size.height * 0.5;
         std::vector<Widget> rows;
         for (std::size_t i = 0; i < entries.size(); ++i) {
           rows.push_back(GestureDetector{.behavior = HitTestBehavior::opaque,
                                          .onTap = [&sheet, onPick, i] {
                                            Navigator::pop(sheet);
                                            if (onPick) onPick(i);
                                          },
                                          .child = DefaultDropdownItemWidgetV3{.isSelected = entries[i].selected,
                                                                               .text = entries[i].label,
                                                                               .dotColor = chipDotColour(sheet, entries[i].colour)}});
         }
         // Stays empty when canEdit is false, which leaves the faded Edit button without a
         // handler. When it is set, a missing onEdit still lets the tap close the sheet.
         std::function<void()> edit;
         if (canEdit) {
           edit = [&sheet, onEdit] {
             Navigator::pop(sheet);
             if (onEdit) onEdit();
           };
         }
         // From top to bottom: the handle, the header, the capped list and a divider. The title
         // sits in an Expanded between Edit and Done, which centres it in the space those two
         // leave rather than in the whole sheet.
         std::vector<Widget> column{
             SizedBox{.height = u.h(12)},
             // A row centres the handle without taking the column's height (a centring box would
             // fill the whole sheet in the browser).
             Row{.mainAxisAlignment = MainAxisAlignment::center,
                 .children = {Container{.decoration = BoxDecoration{.color = look.textColor.withOpacity(0.3),
                                                                    .borderRadius = kRadiusAll(u.r(2))},
                                        .width = u.w(40),
                                        .height = u.h(4)}}},
             Padding{.padding = EdgeInsets::symmetric(20, 12),
                     .child = Row{.children = {
                                      Opacity{.opacity = canEdit ? 1.0 : 0.4,
                                              .child = GestureDetector{.behavior = HitTestBehavior::opaque,
                                                                       .onTap = edit,
                                                                       .child = Row{.mainAxisSize = MainAxisSize::min,
                                                                                    .spacing = 4,
                                                                                    .children = {Image{.source = ImageSource::asset("assets/icons/v3/edit_icon.svg"),
                                                                                                       .width = 16,
                                                                                                       .height = 16},
                                                                                                 Text{.data = "Edit",
                                                                                                      .style = poppinsMedium14(sheet).merge({.color = look.secondaryTextColor})}}}}},
                                      Expanded{.child = Center{.child = Text{.data = "Select Subject",
                                                                             .style = poppinsMedium16(sheet).merge({.color = look.textColor})}}},
                                      GestureDetector{.behavior = HitTestBehavior::opaque,
                                                      .onTap = [&sheet] { Navigator::pop(sheet); },
                                                      .child = Text{.data = "Done", .style = poppinsMedium15(sheet).merge({.color = kAccentBlue})}}}}},
             // The list scrolls once it is taller than half the screen. A box with a height cap
             // around a list sized by its rows: a flexible child of this column gets no height
             // at all in the browser, where the column has none to share out.
             ConstrainedBox{.constraints = BoxConstraints{.maxHeight = maxListHeight},
                            .child = ListView{.shrinkWrap = true,
                                              .children = {Column{.mainAxisSize = MainAxisSize::min,
                                                                  .crossAxisAlignment = CrossAxisAlignment::stretch,
                                                                  .spacing = 4,
                                                                  .children = std::move(rows)}}}},
             Container{.color = look.textColor.withOpacity(0.15), .height = 1}};
         // The presence of onAddNew decides whether the row exists at all, so its handler can call
         // it without a check, unlike onPick and onEdit above.
         if (onAddNew) {
           column.push_back(GestureDetector{.behavior = HitTestBehavior::opaque,
                                            .onTap = [&sheet, onAddNew] {
                                              Navigator::pop(sheet);
                                              onAddNew();
                                            },
                                            .child = SizedBox{.height = u.h(54),
                                                              .child = Row{.mainAxisAlignment = MainAxisAlignment::center,
                                                                           .spacing = 6,
                                                                           .children = {Icon{.icon = IconData{icon_points::kAdd}, .size = 18, .color = kAccentBlue},
                                                                                        Text{.data = "Add new subject",
                                                                                             .style = poppinsMedium14(sheet).merge({.color = kAccentBlue})}}}}});
         }
         column.push_back(SizedBox{.height = u.h(16)});
         // The column takes only the height of its parts, so a short list gives a low sheet, while
         // stretch makes the parts as wide as the sheet. SafeArea keeps the last row clear of the
         // system's bottom inset.
         return SafeArea{.child = Column{.mainAxisSize = MainAxisSize::min,
                                         .crossAxisAlignment = CrossAxisAlignment::stretch,
                                         .children = std::move(column)}};
       },
       .isScrollControlled = true,
       // Over the whole app: a page's own navigator would put the sheet's last rows ("Add new
       // subject") under the tab bar floating over the pages.
       .useRootNavigator = true,
       .backgroundColor = look.cardColor,
       .borderRadius = kRadiusTopLeftRight(u.r(20)),
       .barrierColor = Colors::transparent});
}

}  // namespace plannora
