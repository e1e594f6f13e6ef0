#include "platform/ui/dropdown_button.h"

#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/icon.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/layout_builder.h"
#include "platform/ui/paint_effects.h"
#include "platform/ui/scrollable.h"
#include "platform/ui/semantics.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace plannora::ui::detail {

namespace {
constexpr int kArrowDropDown = material_icons::kArrowDropDown;  // Material "arrow_drop_down"
// The selected row's tint: the theme's ink at 8 %, so it shows on a light or a dark panel.
Color selectedRowFill(BuildContext& context) {
  return Theme::of(context).brightness == Brightness::dark ? Color{0x14FFFFFF} : Color{0x14000000};
}
}  // namespace

Widget dropdownTrigger(BuildContext& context, const DropdownLook& look, Widget shown, std::function<void()> onTap, bool open) {
  bool enabled = onTap != nullptr;
  // The platform's arrow colours: dark grey on a light theme, white at 70 % on a dark one (the
  // page's default ink, black, would vanish on a dark field).
  const Color arrow = Theme::of(context).brightness == Brightness::dark ? Color{0xB3FFFFFF} : Color{0xFF616161};
  Widget icon = look.icon ? look.icon : Widget(Icon{.icon = {.codePoint = kArrowDropDown}, .color = arrow});
  Widget face = Row{.children = {Expanded{.child = shown ? shown : Widget(SizedBox{})}, icon}};
  if (!enabled) face = Opacity{.opacity = 0.38, .child = face};
  return Semantics{
      .role = SemanticsRole::button,
      .enabled = enabled,
      .expanded = open,
      .child = GestureDetector{.behavior = HitTestBehavior::opaque, .onTap = std::move(onTap), .child = face}};
}

Widget dropdownRow(BuildContext& context, const DropdownLook& look, const Key& key, Widget child, bool selected,
                   std::function<void()> onTap) {
  bool enabled = onTap != nullptr;
  Widget row = Container{.alignment = Alignment::centerLeft(),
                         .padding = EdgeInsets::symmetric(16, 0),
                         .color = selected ? std::optional<Color>(selectedRowFill(context)) : std::nullopt,
                         .height = look.itemHeight,
                         .child = child};
  if (!enabled) row = Opacity{.opacity = 0.38, .child = row};
  return Semantics{
      .key = key,
      .role = SemanticsRole::button,
      .selected = selected,
      .enabled = enabled,
      .child = GestureDetector{.behavior = HitTestBehavior::opaque, .onTap = std::move(onTap), .child = row}};
}

Widget dropdownPanel(BuildContext& context, const DropdownLook& look, std::vector<Widget> rows) {
  // The panel hugs its rows up to the room it gets (its own maximum, or what the screen leaves
  // beside the button), and past that the rows scroll, in the page as in layout.
  Widget list = LayoutBuilder{.builder = [rows = std::move(rows)](BuildContext&, const BoxConstraints& c) -> Widget {
    return Scrollable{.shrinkWrap = true,
                      .maxExtent = c.hasBoundedHeight() ? std::optional<double>(c.maxHeight) : std::nullopt,
                      .children = {Column{.mainAxisSize = MainAxisSize::min, .children = rows}}};
  }};
  return Container{
      .decoration =
          BoxDecoration{.color = look.dropdownColor.value_or(Theme::of(context).popupMenuColor()),
                        .borderRadius = BorderRadius::circular(look.borderRadius),
                        .boxShadow = {BoxShadow{.color = Color{0x33000000}, .offset = {0, 2}, .blurRadius = 8}}},
      .clipBehavior = Clip::antiAlias,
      .child = list};
}

}  // namespace plannora::ui::detail
