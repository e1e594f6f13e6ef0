/*
 * Turns a calendar appointment into the widget drawn for it. calendarTile is the entry point: it
 * settles the "+N" region and the empty case, looks up the schedule entry behind the appointment
 * and then picks a day card or a bar by view. The entry may be null, and the helpers that take a
 * pointer accept that; such a tile falls back to the appointment's own title and colour. Nothing
 * is kept between builds, so a tile shows just what its arguments say.
 */
#include "lib/features/calendar/widgets/calendar_tiles.h"

#include "lib/design/font_utils_ex.h"
#include "lib/features/calendar/calendar_meetings.h"
#include "lib/model/rules/date_formatter_util.h"
#include "lib/model/rules/string_extension.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/icon.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/semantics.h"
#include "platform/ui/stack.h"
#include "platform/ui/text.h"
#include "platform/ui/material_icons.h"

namespace plannora {

using namespace ui;

namespace {

using Color = ui::Color;

constexpr Color kExamFill{0xFFFF5A7A};
const IconData kTaskIcon{ui::material_icons::kCheckBoxOutlineBlank};   // check_box_outline_blank
const IconData kTicked{ui::material_icons::kCheck};     // check
const IconData kSyncIcon{ui::material_icons::kSync};   // sync

// The three checks answer false for a null entry, so callers need no null test of their own before
// asking.
bool isExam(const ScheduleItem* e) { return e && e->entityType == ScheduleItemType::exam; }
bool isTask(const ScheduleItem* e) { return e && e->entityType == ScheduleItemType::task; }
bool isIcs(const ScheduleItem* e) { return e && e->entityType == ScheduleItemType::ics; }

// Starts from the shared 12 point style and overrides size, weight and colour, so the font family
// stays that of the design.
TextStyle tileText(BuildContext& context, double size, Color color, FontWeight weight = FontWeight::w500) {
  return poppinsMedium12(context).merge({.fontSize = size, .fontWeight = weight, .color = color});
}

// Text that is too long ends in an ellipsis instead of wrapping, since a second line would push
// the rest out of a tile whose height the calendar sets.
Widget oneLine(BuildContext& context, const std::string& text, double size, Color color) {
  return Text{.data = text, .style = tileText(context, size, color), .maxLines = 1, .overflow = TextOverflow::ellipsis,
              .softWrap = false};
}

// Fill, border and text colour of a week or month bar.
struct BarLook {
  // An empty border means the kind has none of its own; bar() may then add a leading edge.
  Color fill, text;
  std::optional<Border> border;
};

// The order decides the look: exam, then task, then everything else, a null entry included. The
// tint applies to the last case alone; with 0.13 the fill is the entry's colour at 13 percent
// opacity. A task takes the plain surface, so its 55 percent outline carries the colour.
BarLook barLook(const ScheduleItem* e, Color color, double tint, const CalendarTileActions& a) {
  if (isExam(e)) return {kExamFill, Colors::white, std::nullopt};
  if (isTask(e)) return {a.surface, a.text, Border::all(color.withOpacity(0.55), 1)};
  return {color.withOpacity(tint), a.text, std::nullopt};
}

// A task has one moment that matters, its start, shown as the due time; the end is ignored for it.
std::string timeLine(const ScheduleItem& e, const CalendarAppointment& a) {
  if (e.entityType == ScheduleItemType::task) return "Due " + DateFormatterUtil::userPreferTimeFormat(a.start);
  return DateFormatterUtil::userPreferTimeFormat(a.start) + " - " + DateFormatterUtil::userPreferTimeFormat(a.end);
}

// Which metadata fields count depends on the kind; kinds not named here use room, building and
// teacher. Empty fields are skipped and the separator goes in only once something has been
// written, so room "B12", no building and teacher "T" give "B12 · T". With no field filled the
// result is empty and the caller leaves the line out.
std::string detailsLine(const ScheduleItem& e) {
  std::vector<std::string> parts;
  const auto& m = e.metaData;
  if (e.entityType == ScheduleItemType::task) parts = {m.title, m.description};
  else if (e.entityType == ScheduleItemType::ics) parts = {m.description};
  else if (e.entityType == ScheduleItemType::extras) parts = {m.details};
  else parts = {m.room, m.building, m.teacher};
  std::string out;
  for (const auto& p : parts) {
    if (p.empty()) continue;
    if (!out.empty()) out += " · ";
    out += p;
  }
  return out;
}

// Builds a row with the text lines on the left and, for an exam, a badge or, for a task, room for
// the tick box on the right. Without an entry the card holds the title alone.
Widget dayCard(BuildContext& context, const CalendarAppointment& a, const ScheduleItem* e, const CalendarTileActions& actions) {
  // A holiday gets an empty box in the day view; the bars of the other views have no such
  // exception.
  if (e && e->entityType == ScheduleItemType::holiday) return SizedBox{};
  const bool exam = isExam(e);
  const Color fill = exam ? kExamFill : a.color.withOpacity(0.16);
  const Color text = exam ? Colors::white : actions.text;
  std::vector<Widget> lines{oneLine(context, capitalize(a.title), 13, text)};
  if (e) {
    lines.push_back(oneLine(context, timeLine(*e, a), 11, text.withOpacity(0.8)));
    if (std::string more = detailsLine(*e); !more.empty()) lines.push_back(oneLine(context, more, 11, text.withOpacity(0.7)));
    if (isTask(e) && e->completed) lines.push_back(oneLine(context, "Completed", 11, text));
  }
  // Expanded gives the text the width left over by the badge or the tick's gap, so long titles
  // shorten instead of pushing those out.
  std::vector<Widget> row{Expanded{.child = Column{.crossAxisAlignment = CrossAxisAlignment::start, .children = lines}}};
  if (exam)
    row.push_back(Container{.padding = EdgeInsets::symmetric(6, 2),
                            .decoration = BoxDecoration{.color = Colors::white.withOpacity(0.25),
                                                        .borderRadius = BorderRadius::circular(6)},
                            .child = Text{.data = "EXAM", .style = tileText(context, 10, Colors::white, FontWeight::w600)}});
  // A task's tick box lies over the card beside the card's own tap area (which opens the task),
  // in the room the card's row leaves for it: past the card's end padding, at its top.
  constexpr double kTickSize = 22, kTickGap = 8, kPadX = 8, kPadY = 4;
  std::optional<Widget> tick;
  if (isTask(e)) {
    // The tap handler runs after this build has returned, so it holds its own copies of the entry
    // and the callback and not the pointer or the reference.
    const ScheduleItem entry = *e;
    auto onTick = actions.onTick;
    // Reserves 8 + 22 = 30 units at the row's end. The tick box, placed kPadX from the right,
    // covers the outer 22 and the remaining 8 separate it from the text. Change the sizes together
    // through the constants, or the box will overlap the title.
    row.push_back(SizedBox{.width = kTickGap + kTickSize, .height = kTickSize});
    tick = Semantics{.label = entry.completed ? "Completed" : "Mark as complete",
                     .role = SemanticsRole::checkbox,
                     .enabled = !entry.completed,
                     .checked = entry.completed,
                     .child = GestureDetector{
                         .behavior = HitTestBehavior::opaque,
                         .onTap = [onTick, entry] {
                           // A completed task does not report a tap, so ticking goes one way here;
                           // a missing callback makes the tap do nothing.
                           if (onTick && !entry.completed) onTick(entry);
                         },
                         .child = Container{.decoration = BoxDecoration{.color = entry.completed ? a.color : Colors::transparent,
                                                                        .border = Border::all(a.color, 1.5),
                                                                        .borderRadius = BorderRadius::circular(6)},
                                            .width = kTickSize,
                                            .height = kTickSize,
                                            .child = entry.completed
                                                         ? Widget(Icon{.icon = kTicked, .size = 16, .color = Colors::white})
                                                         : Widget(SizedBox{})}}};
  }
  Widget card = Container{.padding = EdgeInsets::symmetric(kPadX, kPadY),
                          .decoration = BoxDecoration{.color = fill,
                                                      .border = Border{.left = BorderSide{a.color, 3}},
                                                      .borderRadius = BorderRadius::circular(8)},
                          .clipBehavior = Clip::hardEdge,
                          .child = Row{.crossAxisAlignment = CrossAxisAlignment::start, .children = row}};
  // Just tasks need the second layer; other kinds return the bare card.
  if (!tick) return card;
  return CalendarTileWithControls{.face = std::move(card),
                                  .controls = {Positioned{.top = kPadY, .right = kPadX, .child = *tick}}};
}

// Draws a week or month bar: a task's box icon, the title, then the sync icon for an ics entry.
// The caller passes the tint and whether the bar gets a coloured leading edge.
Widget bar(BuildContext& context, const CalendarAppointment& a, const ScheduleItem* e, const CalendarTileActions& actions,
           double tint, bool leadingBar) {
  const BarLook look = barLook(e, a.color, tint, actions);
  std::vector<Widget> row;
  if (isTask(e)) row.push_back(Icon{.icon = kTaskIcon, .size = 10, .color = a.color});
  row.push_back(Expanded{.child = oneLine(context, capitalize(a.title), 10, look.text)});
  if (isIcs(e)) row.push_back(Icon{.icon = kSyncIcon, .size = 10, .color = look.text});
  std::optional<Border> border = look.border;
  // The edge is added only where the look brought no border, so a task keeps its full outline, and
  // an exam stays a solid block.
  if (!border && leadingBar && !isExam(e)) border = Border{.left = BorderSide{a.color, 2}};
  return Container{.padding = EdgeInsets::symmetric(3, 1),
                   .decoration = BoxDecoration{.color = look.fill, .border = border,
                                               .borderRadius = BorderRadius::circular(4)},
                   .clipBehavior = Clip::hardEdge,
                   .child = Row{.children = row}};
}

}  // namespace

// The "+N" region is tested before the list of appointments, because it is drawn from the count
// and not from a single entry.
Widget calendarTile(BuildContext& context, const CalendarAppointmentDetails& details, const CalendarTileActions& actions) {
  if (details.isMoreAppointmentRegion) {
    const std::string count = "+" + std::to_string(details.moreCount());
    // Three hidden entries read "+3 more" in the month view and "+3" in the others.
    const std::string label = details.view == CalendarView::month ? count + " more" : count;
    return Container{.alignment = Alignment::centerLeft(),
                     .padding = EdgeInsets::symmetric(3, 0),
                     .child = Text{.data = label, .style = tileText(context, 10, actions.text.withOpacity(0.7), FontWeight::w600),
                                   .maxLines = 1}};
  }
  // Must come before front(), which is undefined on an empty list.
  if (details.appointments.empty()) return SizedBox{};
  const CalendarAppointment& a = details.appointments.front();
  // Null when no schedule entry is found for the appointment; the tile is still drawn.
  const ScheduleItem* e = meetingEntry(a);
  switch (details.view) {
    case CalendarView::day: return dayCard(context, a, e, actions);
    case CalendarView::week: return bar(context, a, e, actions, 0.13, true);
    // Views other than day and week share the month look: a slightly stronger tint and no leading
    // edge.
    default: return bar(context, a, e, actions, 0.16, false);
  }
}

}  // namespace plannora
