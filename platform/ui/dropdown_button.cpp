#include "platform/ui/dropdown_button.h"

#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/icon.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/paint_effects.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/semantics.h"
#include "platform/ui/material_icons.h"

namespace plannora::ui::detail {

namespace {
constexpr int kArrowDropDown = material_icons::kArrowDropDown;  // Material "arrow_drop_down"
constexpr Color kSelectedRowFill{0x14000000};
}  // namespace

Widget dropdownTrigger(const DropdownLook& look, Widget shown, std::function<void()> onTap, bool open) {
  bool enabled = onTap != nullptr;
  Widget icon = look.icon ? look.icon : Widget(Icon{.icon = {.codePoint = kArrowDropDown}});
  Widget face = Row{.children = {Expanded{.child = shown ? shown : Widget(SizedBox{})}, icon}};
  if (!enabled) face = Opacity{.opacity = 0.38, .child = face};
  return Semantics{
      .role = SemanticsRole::button,
      .selected = open,
      .enabled = enabled,
      .child = GestureDetector{.behavior = HitTestBehavior::opaque, .onTap = std::move(onTap), .child = face}};
}

Widget dropdownRow(const DropdownLook& look, const Key& key, Widget child, bool selected, std::function<void()> onTap) {
  bool enabled = onTap != nullptr;
  Widget row = Container{.alignment = Alignment::centerLeft(),
                         .padding = EdgeInsets::symmetric(16, 0),
                         .color = selected ? std::optional<Color>(kSelectedRowFill) : std::nullopt,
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

Widget dropdownPanel(const DropdownLook& look, std::vector<Widget> rows) {
  double rowsHeight = look.itemHeight * static_cast<double>(rows.size());
  Widget list = Column{.mainAxisSize = MainAxisSize::min, .children = std::move(rows)};
  // Scroll only when the rows cannot all be shown; otherwise the panel hugs them.
  if (look.menuMaxHeight && rowsHeight > *look.menuMaxHeight)
    list = SizedBox{.height = *look.menuMaxHeight, .child = SingleChildScrollView{.child = list}};
  return Container{
      .decoration =
          BoxDecoration{.color = look.dropdownColor,
                        .borderRadius = BorderRadius::circular(look.borderRadius),
                        .boxShadow = {BoxShadow{.color = Color{0x33000000}, .offset = {0, 2}, .blurRadius = 8}}},
      .clipBehavior = Clip::antiAlias,
      .child = list};
}

}  // namespace plannora::ui::detail
