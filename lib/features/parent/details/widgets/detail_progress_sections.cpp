/*
 * Draws an item list with its progress for exams and tasks through one shared layout. Each section
 * copies its records into a common title-and-done form, takes the label and the fraction from the
 * data object, and chooses the shape of the mark. The layout then stacks the heading, the bar and
 * the white card of rows. Rows have no tap handler, and the label and the bar are not computed
 * from the rows, so all three must come from the same record.
 */
#include "lib/features/parent/details/widgets/detail_progress_sections.h"

#include <algorithm>

#include "lib/features/parent/details/widgets/detail_styles.h"
#include "platform/ui/container.h"
#include "platform/ui/divider.h"
#include "platform/ui/flex.h"
#include "platform/ui/icon.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

namespace {

// The common form of a revision task and a subtask, so that one layout can serve both.
struct Item {
  std::string title;
  bool done;
};

enum class Mark { circle, box };

// Splits the width by flex weights in thousandths. For one of three done, the filled part gets 333
// and the rest 666, and the spoken value is 33.3 + 0.5 cut down to "33%".
Widget progressBar(const ParentPortalColors& c, double fraction) {
  // Keeps a fraction outside 0 to 1 from producing a negative flex weight or a value above 100%.
  const double filled = std::clamp(fraction, 0.0, 1.0);
  std::vector<Widget> parts;
  if (filled > 0)
    parts.push_back(Expanded{.flex = static_cast<int>(filled * 1000),
                             .child = Container{.decoration = BoxDecoration{.color = c.accent, .borderRadius = BorderRadius::circular(4)},
                                                .height = 8}});
  // The parts are left out at the two ends: a full bar has no rest, an empty one no filled part.
  // The rest has the same height of 8, so the track keeps its thickness at 0%.
  if (filled < 1) parts.push_back(Expanded{.flex = static_cast<int>((1 - filled) * 1000), .child = SizedBox{.height = 8}});
  return Semantics{.label = "Progress",
                   .value = std::to_string(static_cast<int>(filled * 100 + 0.5)) + "%",
                   .child = Container{.decoration = BoxDecoration{.color = c.track, .borderRadius = BorderRadius::circular(4)},
                                      .child = Row{.children = std::move(parts)}}};
}

Widget markOf(const ParentPortalColors& c, Mark mark, bool done) {
  const BoxShape shape = mark == Mark::circle ? BoxShape::circle : BoxShape::rectangle;
  std::optional<BorderRadius> radius;
  // Only the box gets a corner radius; a circle is already given by its shape, so the radius stays
  // unset for it.
  if (mark == Mark::box) radius = BorderRadius::circular(5);
  return Container{.alignment = Alignment::center(),
                   .decoration = BoxDecoration{.color = done ? c.success : c.surface,
                                               .border = Border::all(done ? c.success : detail_style::kCheckOutline, 1.5),
                                               .borderRadius = radius,
                                               .shape = shape},
                   .width = 20,
                   .height = 20,
                   .child = done ? Widget(Icon{.icon = IconData{detail_style::kCheck}, .size = 14, .color = c.onAccent})
                                 : Widget()};
}

Widget itemsSection(BuildContext& context, const std::string& heading, const std::string& progress, double fraction,
                    const std::vector<Item>& items, Mark mark) {
  const ParentPortalColors& c = parentPortalColors(context);
  std::vector<Widget> rows;
  for (const Item& item : items) {
    if (!rows.empty()) rows.push_back(Divider{.height = 1, .thickness = 1, .color = c.divider});
    TextStyle style = item.done ? detail_style::text(context, 14, 500, c.inkMuted).merge({.decoration = TextDecoration::lineThrough})
                                : detail_style::text(context, 14, 700, c.ink);
    // Carries the title and the done state for screen readers but no button role, as the row
    // cannot be tapped.
    rows.push_back(Semantics{.label = item.title,
                             .checked = item.done,
                             .child = Padding{.padding = {14, 12, 14, 12},
                                              .child = Row{.spacing = 12,
                                                           .children = {markOf(c, mark, item.done),
                                                                        Expanded{.child = Text{.data = item.title, .style = style}}}}}});
  }
  return Column{
      .crossAxisAlignment = CrossAxisAlignment::stretch,
      .spacing = 10,
      .children = {Row{.children = {Expanded{.child = Text{.data = heading, .style = detail_style::text(context, 16, 800, c.ink)}},
                                    Text{.data = progress, .style = detail_style::text(context, 13, 700, c.accent)}}},
                   progressBar(c, fraction),
                   Container{.decoration = BoxDecoration{.color = c.surface, .borderRadius = BorderRadius::circular(16)},
                             .child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch, .children = std::move(rows)}}}};
}

}  // namespace

// Round marks set revision tasks apart from the square boxes of subtasks; otherwise both sections
// look the same.
Widget RevisionTasksSection::build(BuildContext& context) const {
  std::vector<Item> items;
  for (const auto& t : data.revisionTasks) items.push_back({t.title, t.done});
  return itemsSection(context, "Revision tasks", data.revisionProgressLabel(), data.revisionProgress(), items, Mark::circle);
}

Widget TaskSubtasksSection::build(BuildContext& context) const {
  std::vector<Item> items;
  for (const auto& t : data.subtasks) items.push_back({t.title, t.done});
  return itemsSection(context, "Subtasks", data.subtasksProgressLabel(), data.subtasksProgress(), items, Mark::box);
}

}  // namespace plannora
