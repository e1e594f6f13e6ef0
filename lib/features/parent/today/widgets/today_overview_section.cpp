/*
 * Draws the body of the Today tab and its greeting from data that is already prepared: labels,
 * initials and most colours arrive in the item records, while the theme supplies the rest. The
 * section's build stacks the needs-you card, the student rows and the schedule link in one column,
 * using small helpers that share a text style, an initials circle and a card frame. Nothing is
 * stored between builds. Taps leave through the two callbacks, which are copied into the gesture
 * handlers so that these do not depend on the section object.
 */
#include "lib/features/parent/today/widgets/today_overview_section.h"

#include <cctype>

#include "lib/design/font_utils_ex.h"
#include "lib/design/parent_portal_colors.h"
#include "platform/ui/container.h"
#include "platform/ui/divider.h"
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

constexpr int kTaskIcon = ui::material_icons::kAssignment;      // assignment
constexpr int kExamIcon = ui::material_icons::kSchool;      // school
constexpr int kActivityIcon = ui::material_icons::kDirectionsRun;  // directions_run
constexpr int kClassIcon = ui::material_icons::kClass;     // class
constexpr int kEventIcon = ui::material_icons::kEvent;     // event

// Upper-cases a copy first, so "task" and "Task" both match "TASK". Two spellings, "EXTRA" and
// "XTRA", lead to the same icon, and an unknown or empty type falls back to the event icon instead
// of failing.
int iconFor(const std::string& entityType) {
  std::string t = entityType;
  // The cast to unsigned char is required because toupper is undefined for negative values, which
  // a plain char can hold for non-ASCII bytes.
  for (char& ch : t) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  if (t == "TASK") return kTaskIcon;
  if (t == "EXAM") return kExamIcon;
  if (t == "EXTRA" || t == "XTRA") return kActivityIcon;
  if (t == "CLASS") return kClassIcon;
  return kEventIcon;
}

// Every text in this section gets its style here, so a change of font family belongs in this one
// place. Callers may merge further settings on top, as the section heading does with its letter
// spacing.
TextStyle overviewStyle(BuildContext& context, FontWeight weight, double size, Color color) {
  return themedFontStyle(context, "Poppins", weight, size).merge({.color = color});
}

// The font size follows the diameter: 40 gives 14.4 and 16 gives 5.76, so the same helper serves
// the student rows and the mini avatars in the needs-you rows.
Widget circle(BuildContext& context, const std::string& initials, Color background, Color ink, double size) {
  return Container{.alignment = Alignment::center(),
                   .decoration = BoxDecoration{.color = background, .shape = BoxShape::circle},
                   .width = size,
                   .height = size,
                   .child = Text{.data = initials, .style = overviewStyle(context, FontWeight::w700, size * 0.36, ink).merge({.height = 1})}};
}

// Shared frame of the needs-you card and the student rows. It adds no padding, so each caller sets
// its own; the needs-you card relies on this to let its rows span the full width.
Widget card(const ParentPortalColors& c, Widget child) {
  return Container{.decoration = BoxDecoration{.color = c.surface,
                                               .border = Border::all(c.divider),
                                               .borderRadius = BorderRadius::circular(18)},
                   .child = std::move(child)};
}

// Lays out a fixed 38-wide tile, the flexible text column and the due label. Expanded gives the
// column only the width the others leave, so a long title or meta line is cut with an ellipsis and
// the due label is not pushed out.
Widget needsYouRow(BuildContext& context, const NeedsYouItemData& item, std::function<void()> onTap) {
  const ParentPortalColors& c = parentPortalColors(context);
  Widget row = Row{
      .crossAxisAlignment = CrossAxisAlignment::center,
      .children = {Container{.alignment = Alignment::center(),
                             .decoration = BoxDecoration{.color = item.urgencyTint, .borderRadius = BorderRadius::circular(12)},
                             .width = 38,
                             .height = 38,
                             .child = Icon{.icon = IconData{iconFor(item.entityType)}, .size = 20, .color = item.urgencyAccent}},
                   SizedBox{.width = 12},
                   Expanded{.child = Column{
                                .mainAxisSize = MainAxisSize::min,
                                .crossAxisAlignment = CrossAxisAlignment::start,
                                .spacing = 3,
                                .children = {Text{.data = item.title, .style = overviewStyle(context, FontWeight::w700, 14, c.ink),
                                                  .maxLines = 1, .overflow = TextOverflow::ellipsis},
                                             Row{.spacing = 6,
                                                 .children = {circle(context, item.initials, item.avatarBackground, item.avatarText, 16),
                                                              Flexible{.child = Text{.data = item.metaLine,
                                                                                     .style = overviewStyle(context, FontWeight::w500, 12, c.inkSecondary),
                                                                                     .maxLines = 1,
                                                                                     .overflow = TextOverflow::ellipsis}}}}}}},
                   SizedBox{.width = 8},
                   Text{.data = item.dueLabel, .style = overviewStyle(context, FontWeight::w700, 12, item.dueLabelColor)}}};
  // The padding sits inside the gesture detector, and the opaque hit test makes the gaps between
  // the texts tappable too, so the whole row reacts.
  return Semantics{.label = item.title,
                   .role = SemanticsRole::button,
                   .child = GestureDetector{.behavior = HitTestBehavior::opaque,
                                            .onTap = std::move(onTap),
                                            .child = Padding{.padding = EdgeInsets::symmetric(16, 12), .child = row}}};
}

// Builds the header, then one row per item, then a small bottom gap. The badge shows the size of
// the same list the loop walks, so count and rows agree. Its minimum size of 22 with a radius of
// 11 makes a circle for a single digit, and the side padding lets it widen for longer numbers.
Widget needsYouCard(BuildContext& context, const TodayOverviewSection& s) {
  const ParentPortalColors& c = parentPortalColors(context);
  std::vector<Widget> rows{Padding{
      .padding = {16, 14, 16, 6},
      .child = Row{.spacing = 8,
                   .children = {Text{.data = "Needs you today", .style = overviewStyle(context, FontWeight::w700, 16, c.ink)},
                                Container{.alignment = Alignment::center(),
                                          .padding = EdgeInsets::symmetric(6, 0),
                                          .decoration = BoxDecoration{.color = c.alert, .borderRadius = BorderRadius::circular(11)},
                                          .constraints = BoxConstraints{.minWidth = 22, .minHeight = 22},
                                          .child = Text{.data = std::to_string(s.needsYou.size()),
                                                        .style = overviewStyle(context, FontWeight::w700, 12, c.onAccent)}}}}}};
  for (std::size_t i = 0; i < s.needsYou.size(); ++i) {
    // A divider goes before each row except the first, so none follows the header or the last row:
    // three items give two dividers.
    if (i > 0) rows.push_back(Divider{.height = 1, .indent = 16, .endIndent = 16, .color = c.divider});
    const NeedsYouItemData& item = s.needsYou[i];
    // The handler runs after this build has returned, so it holds its own copies of the callback
    // and the item. Capturing the section or the list element by reference could leave it dangling
    // once the section is replaced.
    auto open = s.onOpenItem;
    rows.push_back(needsYouRow(context, item, [open, item] {
      // Calling an empty std::function throws, so a section without onOpenItem simply ignores the
      // tap.
      if (open) open(item);
    }));
  }
  rows.push_back(SizedBox{.height = 4});
  return card(c, Column{.crossAxisAlignment = CrossAxisAlignment::stretch, .children = std::move(rows)});
}

// The name is limited to one line, while the subtitle may wrap. Expanded makes the text column
// take the free width, which pushes the optional status pill to the right edge.
Widget studentRow(BuildContext& context, const OverviewStudentData& s) {
  const ParentPortalColors& c = parentPortalColors(context);
  std::vector<Widget> children{circle(context, s.initials, s.avatarBackground, s.avatarText, 40), SizedBox{.width = 12},
                               Expanded{.child = Column{
                                            .mainAxisSize = MainAxisSize::min,
                                            .crossAxisAlignment = CrossAxisAlignment::start,
                                            .spacing = 2,
                                            .children = {Text{.data = s.name, .style = overviewStyle(context, FontWeight::w700, 15, c.ink),
                                                              .maxLines = 1, .overflow = TextOverflow::ellipsis},
                                                         Text{.data = s.subtitle,
                                                              .style = overviewStyle(context, FontWeight::w500, 12, c.inkSecondary)}}}}};
  // An empty label means no pill at all, instead of an empty coloured shape with a dot. The radius
  // of 999 exceeds half the pill's height, which gives fully rounded ends at any text size.
  if (!s.statusLabel.empty())
    children.push_back(Container{
        .padding = EdgeInsets::symmetric(10, 5),
        .decoration = BoxDecoration{.color = s.pillBackground, .borderRadius = BorderRadius::circular(999)},
        .child = Row{.mainAxisSize = MainAxisSize::min,
                     .spacing = 6,
                     .children = {Container{.decoration = BoxDecoration{.color = s.pillDot, .shape = BoxShape::circle}, .width = 6,
                                            .height = 6},
                                  Text{.data = s.statusLabel, .style = overviewStyle(context, FontWeight::w600, 11, s.pillText)}}}});
  return card(c, Padding{.padding = EdgeInsets::all(14), .child = Row{.children = std::move(children)}});
}

}  // namespace

Widget TodayGreeting::build(BuildContext& context) const {
  const ParentPortalColors& c = parentPortalColors(context);
  return Column{.crossAxisAlignment = CrossAxisAlignment::start,
                .spacing = 4,
                .children = {Text{.data = greeting, .style = overviewStyle(context, FontWeight::w700, 26, c.ink)},
                             Text{.data = subtitle, .style = overviewStyle(context, FontWeight::w500, 14, c.inkSecondary)}}};
}

// Fills the column from top to bottom, so the order of the push_back calls is the order on screen.
// The heading and the schedule link are added even when there are no students.
Widget TodayOverviewSection::build(BuildContext& context) const {
  const ParentPortalColors& c = parentPortalColors(context);
  std::vector<Widget> children;
  // The card and the gap below it are added together, so without items the heading moves to the
  // top with no leftover space.
  if (!needsYou.empty()) {
    children.push_back(needsYouCard(context, *this));
    children.push_back(SizedBox{.height = 20});
  }
  children.push_back(Text{.data = "YOUR STUDENTS",
                          .style = overviewStyle(context, FontWeight::w700, 11, c.inkMuted).merge({.letterSpacing = 1})});
  children.push_back(SizedBox{.height = 10});
  // Each row brings its own gap of 10, the last one included, and that final gap separates the
  // list from the link.
  for (const auto& s : students) {
    children.push_back(studentRow(context, s));
    children.push_back(SizedBox{.height = 10});
  }
  // Copied into a local so that the lambda captures the callback itself and not `this`, which may
  // be gone when the tap arrives.
  auto see = onSeeSchedule;
  children.push_back(Semantics{
      .role = SemanticsRole::link,
      .child = GestureDetector{
          .behavior = HitTestBehavior::opaque,
          .onTap = [see] {
            if (see) see();
          },
          .child = Padding{.padding = EdgeInsets::symmetric(0, 8),
                           .child = Row{.mainAxisAlignment = MainAxisAlignment::center,
                                        .spacing = 4,
                                        .children = {Text{.data = "See today's full schedule",
                                                          .style = overviewStyle(context, FontWeight::w600, 14, c.accent)},
                                                     Icon{.icon = IconData{icon_points::kChevronRight}, .size = 18, .color = c.accent}}}}}});
  // Stretch gives the cards the full width of the column; the row inside the link centres its own
  // content.
  return Column{.crossAxisAlignment = CrossAxisAlignment::stretch, .children = std::move(children)};
}

}  // namespace plannora
