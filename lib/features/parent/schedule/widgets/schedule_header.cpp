/*
 * Builds the two rows above the schedule: the title bar with its buttons, and the view switch
 * beside the student chip. The widgets keep no state. Each build reads the fields it was given,
 * and a tap only calls a callback, so a new title, mode or label shows once the owner builds the
 * widget again with new values. ScheduleHeading contains ViewModeButton and hands its mode and
 * callback on. Text goes through headerStyle and buttons through tappable, while the mode segments
 * set up their own semantics because they are tabs with a selected state.
 */
#include "lib/features/parent/schedule/widgets/schedule_header.h"

#include "lib/design/font_utils_ex.h"
#include "lib/design/parent_portal_colors.h"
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

constexpr int kChevronLeft = ui::material_icons::kChevronLeft;

// The font comes from the theme and the merged style sets nothing but the colour, so family,
// weight and size stay as asked for.
TextStyle headerStyle(BuildContext& context, FontWeight weight, double size, Color color) {
  return themedFontStyle(context, "Poppins", weight, size).merge({.color = color});
}

// The label is the button's name for assistive technology, which matters most for the arrows and
// the add button, whose child is just an icon. Opaque hit testing lets the padding around the
// child take taps too.
Widget tappable(const std::string& label, std::function<void()> onTap, Widget child) {
  return Semantics{.label = label,
                   .role = SemanticsRole::button,
                   .child = GestureDetector{.behavior = HitTestBehavior::opaque, .onTap = std::move(onTap), .child = std::move(child)}};
}

}  // namespace

// The row is put together left to right, so the order of the push_back calls is the order on
// screen: titles, Today, arrows, Add.
Widget ScheduleAppBar::build(BuildContext& context) const {
  const ParentPortalColors& c = parentPortalColors(context);
  std::vector<Widget> titles{Text{.data = title, .style = headerStyle(context, FontWeight::w700, 22, c.ink), .maxLines = 1,
                                  .overflow = TextOverflow::ellipsis}};
  // An empty subtitle adds no line at all, which leaves the title alone in the column.
  if (!subtitle.empty())
    titles.push_back(Text{.data = subtitle, .style = headerStyle(context, FontWeight::w500, 13, c.inkSecondary), .maxLines = 1,
                          .overflow = TextOverflow::ellipsis});
  // Expanded takes whatever width the buttons leave. That keeps them at the right edge and makes a
  // long title end in an ellipsis instead of pushing them out.
  std::vector<Widget> row{Expanded{.child = Column{.mainAxisSize = MainAxisSize::min, .crossAxisAlignment = CrossAxisAlignment::start,
                                                   .children = std::move(titles)}}};
  if (showToday)
    row.push_back(tappable("Today", onToday,
                           Container{.padding = EdgeInsets::symmetric(12, 7),
                                     .decoration = BoxDecoration{.color = c.accentTint, .borderRadius = BorderRadius::circular(999)},
                                     .child = Text{.data = "Today", .style = headerStyle(context, FontWeight::w600, 13, c.accentStrong)}}));
  // An icon of 20 with 6 of padding on each side gives a tap area of 32 by 32. The label is the
  // only thing that tells the two arrows apart for a screen reader.
  const auto arrow = [&](const std::string& label, int icon, std::function<void()> onTap) {
    return tappable(label, std::move(onTap),
                    Padding{.padding = EdgeInsets::symmetric(6, 6), .child = Icon{.icon = IconData{icon}, .size = 20, .color = c.ink}});
  };
  row.push_back(Container{.decoration = BoxDecoration{.color = c.surface, .border = Border::all(c.divider),
                                                      .borderRadius = BorderRadius::circular(999)},
                          .child = Row{.mainAxisSize = MainAxisSize::min,
                                       .children = {arrow("Previous " + unit, kChevronLeft, onPrevious),
                                                    arrow("Next " + unit, icon_points::kChevronRight, onNext)}}});
  row.push_back(tappable("Add", onAdd,
                         Container{.alignment = Alignment::center(), .decoration = BoxDecoration{.color = c.accent, .shape = BoxShape::circle}, .width = 36,
                                   .height = 36,
                                   .child = Icon{.icon = IconData{icon_points::kAdd}, .size = 22, .color = c.onAccent}}));
  return Row{.spacing = 8, .children = std::move(row)};
}

Widget ViewModeButton::build(BuildContext& context) const {
  const ParentPortalColors& c = parentPortalColors(context);
  std::vector<Widget> segments;
  for (const auto& [m, label] : {std::pair{ScheduleViewMode::day, "Day"}, std::pair{ScheduleViewMode::week, "Week"},
                                 std::pair{ScheduleViewMode::month, "Month"}}) {
    const bool on = m == mode;
    // The tap handler runs long after this build has returned, so it holds its own copies of the
    // callback and the mode and refers to nothing in the widget. An empty callback makes the tap
    // do nothing. A tap on the segment already selected is still reported.
    auto select = onSelect;
    segments.push_back(Semantics{
        .label = label,
        .role = SemanticsRole::tab,
        .selected = on,
        .child = GestureDetector{.behavior = HitTestBehavior::opaque,
                                 .onTap = [select, m = m] { if (select) select(m); },
                                 .child = Container{.padding = EdgeInsets::symmetric(12, 6),
                                                    .decoration = BoxDecoration{.color = on ? c.surface : Colors::transparent,
                                                                                .borderRadius = BorderRadius::circular(999)},
                                                    .child = Text{.data = label,
                                                                  .style = headerStyle(context, FontWeight::w600, 13, on ? c.ink : c.inkMuted)}}}});
  }
  // The tab list role sits around the row, so the three tabs are announced as one group. The 3 of
  // padding leaves a rim of the muted colour around the selected segment.
  return Container{.padding = EdgeInsets::all(3),
                   .decoration = BoxDecoration{.color = c.surfaceMuted, .borderRadius = BorderRadius::circular(999)},
                   .child = Semantics{.role = SemanticsRole::tabList,
                                      .child = Row{.mainAxisSize = MainAxisSize::min, .children = std::move(segments)}}};
}

Widget ScheduleHeading::build(BuildContext& context) const {
  const ParentPortalColors& c = parentPortalColors(context);
  // The box has no size of its own and exists to carry segKey, which gives the tour a place to
  // point at. The Spacer pushes the chip to the right edge.
  std::vector<Widget> row{SizedBox{.key = segKey, .child = ViewModeButton{.mode = mode, .onSelect = onSelectMode}}, Spacer{}};
  // Without the chip, pickerKey is attached to nothing, so the tour has no place to point at for
  // that step.
  if (showChip) {
    // Beside a name ("Ann", "Both") the initials are decoration; alone they say who is shown.
    std::vector<Widget> face{StudentAvatarStack{.avatars = avatars, .size = 24, .besideNames = !chipLabel.empty()}};
    // Skipping an empty label also avoids the extra gap of 6 that the row would put around an
    // empty text.
    if (!chipLabel.empty())
      face.push_back(Text{.data = chipLabel, .style = headerStyle(context, FontWeight::w600, 13, c.ink)});
    face.push_back(Icon{.icon = IconData{icon_points::kExpandMore}, .size = 18, .color = c.inkMuted});
    row.push_back(SizedBox{.key = pickerKey,
                           .child = tappable("Show students", onChip,
                                             Container{.padding = EdgeInsets::symmetric(8, 5),
                                                       .decoration = BoxDecoration{.color = c.surface, .border = Border::all(c.divider),
                                                                                   .borderRadius = BorderRadius::circular(999)},
                                                       .child = Row{.mainAxisSize = MainAxisSize::min, .spacing = 6,
                                                                    .children = std::move(face)}})});
  }
  return Row{.children = std::move(row)};
}

}  // namespace plannora
