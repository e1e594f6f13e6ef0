/*
 * Draws the time-slot part of the class form: a bordered card for one slot, the button that adds
 * another, and a small muted note. The widgets hold no state of their own. Times, heading and day
 * chips come in as fields, and a tap only runs the callback the owner supplied, so a changed time
 * shows once the owner rebuilds the card with it. The card composes its fields from createField
 * and CreatePickerTile, which keeps them in line with the other create forms.
 */
#include "lib/features/parent/create/widgets/class_slot_card.h"

#include "lib/design/font_utils_ex.h"
#include "lib/design/parent_portal_colors.h"
#include "lib/features/parent/create/widgets/create_form_widgets.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/icon.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"
#include "lib/design/icon_points.h"
#include "platform/ui/material_icons.h"

namespace plannora {

using namespace ui;

namespace {

constexpr int kRemoveIcon = ui::material_icons::kDelete;  // delete

}  // namespace

Widget ClassSlotCard::build(BuildContext& context) const {
  const ParentPortalColors& c = parentPortalColors(context);
  // The number is printed as given, so the owner counts slots from 1. With number 2 the card reads
  // "TIME SLOT 2" and its bin icon is announced as "Remove TIME SLOT 2", which tells the remove
  // controls of several cards apart.
  const std::string title = "TIME SLOT " + std::to_string(number);
  // Builds the start and end fields alike. The label is used twice, as the visible caption and as
  // the tile's screen reader name, and Expanded gives both tiles an equal share of the row. The
  // lambda captures by reference, so it may be used only while build is running.
  auto tile = [&](const char* label, TimeOfDay time, std::function<void()> onTap) -> Widget {
    return Expanded{.child = createField(label, CreatePickerTile{.label = label,
                                                                 .value = CreateFormHelpers::formatTime(time),
                                                                 .icon = kClockIcon,
                                                                 .onTap = std::move(onTap)})};
  };
  // The column stretches its children, so the chips and the time row take the card's full width.
  // Expanded around the title pushes the remove icon to the right edge.
  return Container{
      .padding = EdgeInsets::all(14),
      .decoration = BoxDecoration{.color = c.surface, .border = Border::all(c.cardBorder), .borderRadius = BorderRadius::circular(16)},
      .child = Column{
          .crossAxisAlignment = CrossAxisAlignment::stretch,
          .spacing = 12,
          .children = {Row{.children = {Expanded{.child = Text{.data = title, .style = poppinsSemiBold12(context).merge({.color = c.inkSecondary})}},
                                        Semantics{.label = "Remove " + title,
                                                  .role = SemanticsRole::button,
                                                  .child = GestureDetector{.behavior = HitTestBehavior::opaque,
                                                                           .onTap = onRemove,
                                                                           .child = Icon{.icon = IconData{kRemoveIcon}, .size = 20,
                                                                                         .color = c.inkMuted}}}}},
                       createField(daysHeading, dayChips),
                       Row{.spacing = 12,
                           .children = {tile("Start time", startTime, onPickStart), tile("End time", endTime, onPickEnd)}}}}};
}

Widget ClassAddSlotButton::build(BuildContext& context) const {
  const ParentPortalColors& c = parentPortalColors(context);
  // The outer padding lies inside the gesture detector and hit testing is opaque, so a tap
  // anywhere on the tinted box counts, not just one on the icon or the words.
  return Semantics{.label = "Add time slot",
                   .role = SemanticsRole::button,
                   .child = GestureDetector{.behavior = HitTestBehavior::opaque,
                                            .onTap = onTap,
                                            .child = Container{.padding = {12, 10, 12, 10},
                                                               .decoration = BoxDecoration{.color = c.accentTint,
                                                                                           .borderRadius = BorderRadius::circular(12)},
                                                               .child = Row{.mainAxisAlignment = MainAxisAlignment::center,
                                                                            .spacing = 6,
                                                                            .children = {Icon{.icon = IconData{icon_points::kAdd}, .size = 18,
                                                                                              .color = c.accentStrong},
                                                                                         Text{.data = "Add time slot",
                                                                                              .style = poppinsSemiBold14(context).merge(
                                                                                                  {.color = c.accentStrong})}}}}}};
}

Widget ClassFormNote::build(BuildContext& context) const {
  const ParentPortalColors& c = parentPortalColors(context);
  // The merge replaces just the colour; size and weight stay those of the shared 12-point style.
  return Text{.data = text, .style = poppinsRegular12(context).merge({.color = c.inkMuted})};
}

}  // namespace plannora
