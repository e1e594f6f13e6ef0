/*
 * Draws the pieces of the follow-ups list purely from the values they are given. The widgets keep
 * no changing state: their build methods are const, and taps go out through callbacks supplied by
 * the owner. A student section builds one row per task and wraps its own open callback in each
 * row's tap, so a row knows nothing of the student it belongs to. Chips, rows and sections share
 * one text style helper and take most colours from the portal's palette. The skeleton repeats the
 * page's rough layout with plain blocks, so the screen keeps its shape when data arrives.
 */
#include "lib/features/parent/follow_ups/widgets/follow_up_widgets.h"

#include "lib/design/font_utils_ex.h"
#include "lib/design/parent_portal_colors.h"
#include "platform/ui/container.h"
#include "platform/ui/divider.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

namespace {

constexpr Color kOverdue{0xFFD94545};
// Used for two things, the label of a task due tonight and the mark of one in progress, so
// changing it changes both.
constexpr Color kTonight{0xFFCC8B1A};
constexpr Color kNotStartedDot{0xFFBCC0C9};

// The weight is cast straight to FontWeight, so callers must pass a number that the enum defines,
// such as 600.
TextStyle followUpStyle(BuildContext& context, double size, int weight, Color color) {
  return themedFontStyle(context, "Poppins", static_cast<FontWeight>(weight), size).merge({.color = color});
}

Widget dot(Color color) {
  return Container{.decoration = BoxDecoration{.color = color, .shape = BoxShape::circle}, .width = 7, .height = 7};
}

// Without a width the block takes its size from the parent; inside a stretching Column it fills
// the whole line.
Widget bone(const ParentPortalColors& c, double height, std::optional<double> width = std::nullopt) {
  return Container{.decoration = BoxDecoration{.color = c.track, .borderRadius = BorderRadius::circular(8)},
                   .width = width,
                   .height = height};
}

}  // namespace

// Tomorrow and this week leave the switch and share the grey below it. An urgency added later
// would also turn grey until it gets its own case.
Color dueLabelColor(DueDateUrgency urgency) {
  switch (urgency) {
    case DueDateUrgency::overdue: return kOverdue;
    case DueDateUrgency::soonToday: return kTonight;
    case DueDateUrgency::tomorrow:
    case DueDateUrgency::thisWeek: break;
  }
  return Color{0xFF8B8E99};
}

// The chips follow the order of kFilterOptions, so reordering that list reorders the row.
Widget FollowUpFilterChips::build(BuildContext& context) const {
  const ParentPortalColors& c = parentPortalColors(context);
  std::vector<Widget> chips;
  for (FilterOption option : kFilterOptions) {
    const bool on = option == active;
    // A filter missing from the map shows its name alone, while a count of zero is still printed.
    // With {tonight: 1} the chip reads "Tonight 1" and the others carry no number.
    const auto count = counts.find(option);
    std::string label = filterLabel(option);
    if (count != counts.end()) label += " " + std::to_string(count->second);
    // The semantics label leaves out the count, so it stays the same when the numbers change; the
    // active chip is marked by selected as well as by its fill.
    chips.push_back(Semantics{
        .label = filterLabel(option),
        .role = SemanticsRole::button,
        .selected = on,
        .child = GestureDetector{
            .behavior = HitTestBehavior::opaque,
            .onTap = [select = onSelect, option] {
              // The callback and option are captured by value, as the chip struct may be gone when
              // the tap comes. Calling an empty std::function would throw, hence the check.
              if (select) select(option);
            },
            .child = Container{.padding = {12, 6, 12, 6},
                               .decoration = BoxDecoration{.color = on ? c.ink : c.surface,
                                                           .border = Border::all(on ? c.ink : c.cardBorder, 1),
                                                           .borderRadius = BorderRadius::circular(999)},
                               .child = Text{.data = label, .style = followUpStyle(context, 13, 600, on ? c.onAccent : c.ink)}}}});
  }
  // Scrolls sideways, so chips wider than the screen can still be reached instead of overflowing.
  return SingleChildScrollView{.scrollDirection = Axis::horizontal, .child = Row{.spacing = 8, .children = std::move(chips)}};
}

// The whole row acts as one button: opaque hit testing makes its padding and gaps tappable, not
// just the text.
Widget FollowUpTaskRow::build(BuildContext& context) const {
  const ParentPortalColors& c = parentPortalColors(context);
  std::vector<TextSpan> line;
  // The separator belongs to the subject's span, so a task without a subject starts directly with
  // its due label and no stray dot.
  if (!task.subjectName.empty()) line.push_back(TextSpan{.text = task.subjectName + " · ", .style = followUpStyle(context, 12, 500, c.inkMuted)});
  line.push_back(TextSpan{.text = task.dueLabel, .style = followUpStyle(context, 12, 600, dueLabelColor(task.urgency))});
  // Only a task in progress gets the amber dot and text. Any other status shares the grey dot and
  // muted text, and is told apart by its label alone.
  const bool busy = task.status == TaskStatus::inProgress;
  return Semantics{
      .label = task.title,
      .role = SemanticsRole::button,
      .child = GestureDetector{
          .behavior = HitTestBehavior::opaque,
          .onTap = onTap,
          .child = Padding{
              .padding = {12, 12, 14, 12},
              .child = Row{
                  .crossAxisAlignment = CrossAxisAlignment::center,
                  .spacing = 12,
                  .children = {Container{.decoration = BoxDecoration{.color = task.subjectColor,
                                                                     .borderRadius = BorderRadius::circular(2)},
                                         .width = 4,
                                         .height = 40},
                               Expanded{.child = Column{.crossAxisAlignment = CrossAxisAlignment::start,
                                                        .spacing = 3,
                                                        .children = {Text{.data = task.title,
                                                                          .style = followUpStyle(context, 14, 700, c.ink)},
                                                                     Text::rich(TextSpan{.children = std::move(line)})}}},
                               Row{.mainAxisSize = MainAxisSize::min,
                                   .spacing = 5,
                                   .children = {dot(busy ? kTonight : kNotStartedDot),
                                                Text{.data = taskStatusLabel(task.status),
                                                     .style = followUpStyle(context, 11, 600, busy ? kTonight : c.inkMuted)}}}}}}}};
}

// The header's number is the student's activeCount, while each card's heading counts the tasks in
// its own group. The two come from different fields, so nothing here makes them add up.
Widget FollowUpStudentSection::build(BuildContext& context) const {
  const ParentPortalColors& c = parentPortalColors(context);
  std::vector<Widget> column{Row{
      .spacing = 10,
      .children = {Container{.alignment = Alignment::center(),
                             .decoration = BoxDecoration{.color = student.lightColor, .shape = BoxShape::circle},
                             .width = 32,
                             .height = 32,
                             .child = Text{.data = student.initials, .style = followUpStyle(context, 12, 700, c.ink)}},
                   Expanded{.child = Text{.data = student.name, .style = followUpStyle(context, 16, 700, c.ink)}},
                   Container{.padding = {10, 4, 10, 4},
                             .decoration = BoxDecoration{.color = student.lightColor, .borderRadius = BorderRadius::circular(999)},
                             .child = Text{.data = std::to_string(student.activeCount) + " active",
                                           .style = followUpStyle(context, 12, 600, c.ink)}}}}};
  for (const TaskGroup& group : student.groups) {
    std::vector<Widget> rows{Padding{
        .padding = {14, 12, 14, 4},
        .child = Row{.children = {Expanded{.child = Text{.data = group.label, .style = followUpStyle(context, 13, 700, c.inkSecondary)}},
                                  Text{.data = std::to_string(group.tasks.size()), .style = followUpStyle(context, 13, 600, c.inkMuted)}}}}};
    for (std::size_t i = 0; i < group.tasks.size(); ++i) {
      // Placed before each row but the first, so lines appear only between tasks: three tasks give
      // two dividers, and one task gives none.
      if (i > 0) rows.push_back(Divider{.height = 1, .thickness = 1, .indent = 14, .endIndent = 14, .color = c.divider});
      const FollowUpTask& task = group.tasks[i];
      // task is a reference into this section's student, so the lambda copies it along with the
      // student and the callback. The tap can then come after the section has been destroyed. The
      // price is one copy of the student per row.
      rows.push_back(FollowUpTaskRow{.task = task, .onTap = [open = onOpen, task, s = student] {
                                       if (open) open(task, s);
                                     }});
    }
    // One bordered card per group, built after its rows are complete because they are moved into
    // it.
    column.push_back(Container{.decoration = BoxDecoration{.color = c.surface,
                                                           .border = Border::all(c.cardBorder, 1),
                                                           .borderRadius = BorderRadius::circular(16)},
                               .child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch, .children = std::move(rows)}});
  }
  return Column{.crossAxisAlignment = CrossAxisAlignment::stretch, .spacing = 10, .children = std::move(column)};
}

Widget FollowUpsSkeleton::build(BuildContext& context) const {
  const ParentPortalColors& c = parentPortalColors(context);
  std::vector<Widget> column{bone(c, 40, 200.0), bone(c, 28, 160.0), bone(c, 14, 240.0),
                             Row{.spacing = 8, .children = {bone(c, 30, 56.0), bone(c, 30, 80.0), bone(c, 30, 86.0), bone(c, 30, 84.0)}}};
  // Two sample students are drawn whatever the real number, which isn't known yet. In each card
  // the first block has a fixed width like a group heading, and the other two stretch like task
  // rows.
  for (int student = 0; student < 2; ++student) {
    column.push_back(Row{.spacing = 10, .children = {Container{.decoration = BoxDecoration{.color = c.track, .shape = BoxShape::circle},
                                                               .width = 32,
                                                               .height = 32},
                                                     bone(c, 16, 120.0)}});
    column.push_back(Container{.padding = EdgeInsets::all(14),
                               .decoration = BoxDecoration{.color = c.surface, .borderRadius = BorderRadius::circular(16)},
                               .child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                                               .spacing = 12,
                                               .children = {bone(c, 12, 90.0), bone(c, 36), bone(c, 36)}}});
  }
  // A single label tells a screen reader what the nameless blocks mean. The outer Column aligns to
  // the start rather than stretching, so the blocks keep the widths given above.
  return Semantics{.label = "Loading follow-ups",
                   .child = Padding{.padding = {16, 12, 16, 0},
                                    .child = Column{.crossAxisAlignment = CrossAxisAlignment::start, .spacing = 14,
                                                    .children = std::move(column)}}};
}

}  // namespace plannora
