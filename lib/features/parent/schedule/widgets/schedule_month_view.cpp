/*
 * Builds the month page out of the schedule state: a grid of days, a panel for the selected date
 * under it, then captions and a legend. Grid days and entries are lined up by position first, so
 * one pass over the weeks can make the cells and also pick out the selected date's entries. The
 * panel is filled from those entries, student by student. Nothing is kept between builds: taps
 * leave through the callbacks, and a new selection shows once the view is built again with a
 * changed state.
 */
#include "lib/features/parent/schedule/widgets/schedule_month_view.h"

#include "lib/design/font_utils_ex.h"
#include "lib/design/parent_portal_colors.h"
#include "lib/features/parent/schedule/calendar_rules.h"
#include "lib/features/parent/schedule/schedule_cubit.h"
#include "lib/features/parent/schedule/widgets/day_view_rules.h"
#include "lib/features/parent/schedule/widgets/month_view_rules.h"
#include "lib/features/parent/schedule/widgets/week_view_rules.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"
#include "platform/ui/wrap.h"

namespace plannora {

using namespace ui;

namespace {

// Column heads by position, so their order has to match the Monday-first weeks of the grid.
constexpr const char* kLetters[] = {"M", "T", "W", "T", "F", "S", "S"};
// Three dots of 5 with gaps of 2 take 19, which still fits under the 26 wide number circle.
constexpr std::size_t kMaxDots = 3;

TextStyle monthStyle(BuildContext& context, FontWeight weight, double size, Color color) {
  return themedFontStyle(context, "Poppins", weight, size).merge({.color = color});
}

// The visible text is the same for each link, so the label is what tells them apart for a screen
// reader, such as "Open day" for the date and one with the student's name for a student.
Widget link(BuildContext& context, const std::string& label, std::function<void()> onTap) {
  const ParentPortalColors& c = parentPortalColors(context);
  return Semantics{.label = label,
                   .role = SemanticsRole::link,
                   .child = GestureDetector{.behavior = HitTestBehavior::opaque,
                                            .onTap = std::move(onTap),
                                            .child = Text{.data = "Open day ›", .style = monthStyle(context, FontWeight::w600, 12, c.accent)}}};
}

// Shared by the cells (size 6) and the legend (size 8), so the mark and its explanation keep the
// same colour and shape.
Widget needsALookMark(const ParentPortalColors& c, double size) {
  return Container{.decoration = BoxDecoration{.color = c.warning, .shape = BoxShape::circle}, .width = size,
                   .height = size};
}

// One square of the grid. It decides nothing about the entries itself: build() of the view works
// out the flags and dots and hands them in. An empty onTap means the day cannot be selected.
struct DayCell {
  MonthDay day;
  bool today = false, selected = false, needsALook = false;
  std::vector<Color> dots;
  std::function<void()> onTap;
  Widget build(BuildContext& context) const {
    const ParentPortalColors& c = parentPortalColors(context);
    // The first match wins: a neighbouring month's day is faint whatever else it is, then today,
    // then weekends. A Saturday that is today therefore gets the onAccent colour, not the muted
    // one.
    const Color number = !day.inMonth ? c.placeholder : today ? c.onAccent : day.weekend ? c.inkMuted : c.ink;
    std::vector<Widget> dotRow;
    for (Color dot : dots)
      dotRow.push_back(Container{.decoration = BoxDecoration{.color = dot, .shape = BoxShape::circle}, .width = 5, .height = 5});
    // The dot row sits in a box of fixed height, so a day without dots keeps its number at the
    // same height as its neighbours. Circle, gap and dots add up to 26 + 3 + 5 = 34 of the cell's
    // 52.
    Widget face = Column{
        .mainAxisSize = MainAxisSize::min,
        .spacing = 3,
        .children = {Container{.alignment = Alignment::center(),
                               .decoration = BoxDecoration{.color = today ? std::optional<Color>(c.accent) : std::nullopt,
                                                           .shape = BoxShape::circle},
                               .width = 26,
                               .height = 26,
                               .child = Text{.data = std::to_string(day.dayNumber),
                                             .style = monthStyle(context, today ? FontWeight::w700 : FontWeight::w500, 13, number)}},
                     SizedBox{.height = 5, .child = Row{.mainAxisAlignment = MainAxisAlignment::center, .spacing = 2,
                                                        .children = std::move(dotRow)}}}};
    std::vector<Widget> layers{Center{.child = face}};
    // A layer of its own, pinned to the corner, so the number and dots do not shift when the mark
    // appears.
    if (needsALook) layers.push_back(Positioned{.top = 4, .right = 4, .child = needsALookMark(c, 6)});
    // The mark is only a coloured dot on screen, so the label has to say it in words.
    return Semantics{.label = day.date + (needsALook ? ", needs a look" : ""),
                     .role = SemanticsRole::button,
                     .selected = selected,
                     .child = GestureDetector{
                         .behavior = HitTestBehavior::opaque,
                         .onTap = onTap,
                         .child = Container{.decoration = BoxDecoration{.border = selected ? std::optional<Border>(Border::all(c.accent, 1.5))
                                                                                           : std::nullopt,
                                                                        .borderRadius = BorderRadius::circular(10)},
                                            .height = 52,
                                            .child = Stack{.children = std::move(layers)}}}};
  }
};

}  // namespace

Widget ScheduleMonthView::build(BuildContext& context) const {
  const ParentPortalColors& c = parentPortalColors(context);
  const std::vector<WeekStudent> students = state.visibleStudentsForWeek();
  const std::vector<ScheduleEventData> events = state.calendarEventsData();
  const std::vector<MonthDay> grid = monthGrid(state.selectedDate);
  const std::string today = ScheduleCubit::todayText();
  // entriesByDay() takes the week view's day items, so the grid days are converted to that type,
  // with the letter left empty. The order is kept, which is what lets byDay[i] below stand for
  // grid[i].
  std::vector<WeekDayItem> dates;
  for (const auto& d : grid) dates.push_back({"", std::to_string(d.dayNumber), d.date});
  const std::vector<std::vector<ScheduleEventData>> byDay = entriesByDay(dates, events);

  std::vector<Widget> letters;
  for (const char* letter : kLetters)
    letters.push_back(Expanded{.child = Text{.data = letter, .style = monthStyle(context, FontWeight::w600, 11, c.inkMuted),
                                             .textAlign = TextAlign::center}});
  std::vector<Widget> weeks{Row{.children = std::move(letters)}};
  std::vector<ScheduleEventData> selectedDay;
  // Takes seven days at a time, so w = 7 covers positions 7 to 13. The inner loop reads seven
  // entries without checking the end, so the grid must hold whole weeks.
  for (std::size_t w = 0; w < grid.size(); w += 7) {
    std::vector<Widget> cells;
    for (std::size_t i = w; i < w + 7; ++i) {
      const MonthDay& day = grid[i];
      // Copied here for the panel, which is built after the grid. If no grid day matches the
      // selected date, the list stays empty and the panel shows no entries.
      if (day.date == state.selectedDate) selectedDay = byDay[i];
      DayCell cell{.day = day, .today = day.date == today, .selected = day.date == state.selectedDate};
      // Days of a neighbouring month skip this and keep their defaults: no dots and no mark.
      if (day.inMonth) {
        cell.needsALook = dayNeedsALook(byDay[i]);
        // Going by student rather than by entry gives the dots the students' order on each day.
        // With four students busy on one day, the fourth gets no dot.
        for (const auto& s : students) {
          if (cell.dots.size() == kMaxDots) break;
          for (const auto& e : byDay[i])
            if (e.studentId == s.id) {
              // One dot per student is enough, hence the break: three entries of one student still
              // make one dot.
              cell.dots.push_back(s.bar);
              break;
            }
        }
      }
      // A day of a neighbouring month is not selectable: the grid, its heading and its counts
      // would move to that month while they still hold this month's entries.
      auto select = onSelectDate;
      // Callback and date are captured by value because the tap comes after build() has returned
      // and its grid is gone. The callback may be empty, so it is tested at the tap.
      if (day.inMonth) cell.onTap = [select, date = day.date] { if (select) select(date); };
      cells.push_back(Expanded{.child = cell});
    }
    weeks.push_back(Row{.children = std::move(cells)});
  }

  // The panel of the selected date.
  std::vector<Widget> panel;
  auto openDay = onOpenDay;
  panel.push_back(Row{.children = {Expanded{.child = Text{.data = monthPanelHeading(state.selectedDate),
                                                          .style = monthStyle(context, FontWeight::w700, 15, c.ink)}},
                                   link(context, "Open day", [openDay, date = state.selectedDate] { if (openDay) openDay(date); })}});
  // Badges come from the entries isChipEvent() accepts. Tasks are counted separately further down,
  // from the full list.
  std::vector<ScheduleEventData> chips;
  for (const auto& e : selectedDay)
    if (isChipEvent(e)) chips.push_back(e);
  // Worked out once over the chips of the whole day, before they are split by student; the loop
  // below only looks ids up.
  const auto overlaps = overlappingEventIds(chips);
  for (const auto& s : students) {
    std::vector<Widget> rows;
    auto openStudent = onOpenDayForStudent;
    // Each student's block opens with this heading row, so rows is never empty; the anyChip test
    // below relies on exactly one row being added before the badges.
    rows.push_back(Row{.children = {Expanded{.child = Text{.data = firstNameOf(s.name), .style = monthStyle(context, FontWeight::w700, 13, c.ink)}},
                                    link(context, "Open " + firstNameOf(s.name) + "'s day",
                                         [openStudent, date = state.selectedDate, id = s.id] {
                                           if (openStudent) openStudent(date, id);
                                         })}});
    std::size_t tasks = 0;
    for (const auto& e : chips) {
      if (e.studentId != s.id) continue;
      // An exam takes the warning colours in place of the student's own, for fill, border and tag
      // alike.
      const bool exam = e.kind == EventType::exam;
      std::string line = monthBadgeTimeRange(e);
      if (overlaps.contains(e.id)) line += " · overlap";
      auto open = onOpen;
      // The handler holds its own copy of the entry, since e refers to an element of a list that
      // ends with build().
      rows.push_back(Semantics{
          .role = SemanticsRole::button,
          .child = GestureDetector{
              .behavior = HitTestBehavior::opaque,
              .onTap = [open, e] { if (open) open(e); },
              .child = Container{.padding = EdgeInsets::symmetric(10, 6),
                                 .decoration = BoxDecoration{.color = exam ? c.warningSoft : s.light,
                                                             .border = Border::all(exam ? c.warning : s.bar),
                                                             .borderRadius = BorderRadius::circular(10)},
                                 .child = Row{.spacing = 8,
                                              .children = {Text{.data = monthBadgeTag(e),
                                                                .style = monthStyle(context, FontWeight::w700, 10, exam ? c.warning : s.bar)},
                                                           Expanded{.child = Text{.data = e.title, .style = monthStyle(context, FontWeight::w600, 13, c.ink),
                                                                                  .maxLines = 1, .overflow = TextOverflow::ellipsis}},
                                                           Text{.data = line, .style = monthStyle(context, FontWeight::w500, 11, c.inkSecondary)}}}}}});
    }
    // Counts from selectedDay instead of chips, so the number does not depend on what
    // isChipEvent() lets through.
    for (const auto& e : selectedDay)
      if (e.studentId == s.id && e.kind == EventType::task) ++tasks;
    // The heading is row one, so two or more rows mean at least one badge. This must be read
    // before the task line is added: a student with two tasks and no badge has one row here, but
    // two after it.
    const bool anyChip = rows.size() > 1;
    if (tasks > 0)
      rows.push_back(Text{.data = tasksDueLabel(tasks), .style = monthStyle(context, FontWeight::w500, 12, c.inkSecondary)});
    // Shown only when there is neither a badge nor a task, so a student's block is never a bare
    // heading.
    if (!anyChip && tasks == 0)
      rows.push_back(Text{.data = "Nothing else today", .style = monthStyle(context, FontWeight::w500, 12, c.inkMuted)});
    panel.push_back(Column{.crossAxisAlignment = CrossAxisAlignment::stretch, .spacing = 6, .children = std::move(rows)});
  }

  // Uses the same student list and bar colour as the dots in the grid, so the two cannot drift
  // apart. The item for the mark follows the students.
  std::vector<Widget> legend;
  for (const auto& s : students)
    legend.push_back(Row{.mainAxisSize = MainAxisSize::min, .spacing = 4,
                         .children = {Container{.decoration = BoxDecoration{.color = s.bar, .shape = BoxShape::circle}, .width = 8, .height = 8},
                                      Text{.data = firstNameOf(s.name), .style = monthStyle(context, FontWeight::w500, 11, c.inkSecondary)}}});
  legend.push_back(Row{.mainAxisSize = MainAxisSize::min, .spacing = 4,
                       .children = {needsALookMark(c, 8), Text{.data = "Needs a look", .style = monthStyle(context, FontWeight::w500, 11, c.inkSecondary)}}});

  const TextStyle caption = monthStyle(context, FontWeight::w400, 11, c.inkMuted);
  Widget gridCard = Container{.padding = EdgeInsets::all(8),
                              .decoration = BoxDecoration{.color = c.surface, .borderRadius = BorderRadius::circular(16)},
                              .child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch, .spacing = 2, .children = std::move(weeks)}};
  Widget panelCard = Container{.padding = EdgeInsets::all(14),
                               .decoration = BoxDecoration{.color = c.surface, .borderRadius = BorderRadius::circular(16)},
                               .child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch, .spacing = 12, .children = std::move(panel)}};
  // Grid, panel, captions and legend scroll as one page, so a long panel does not squeeze the
  // grid.
  return SingleChildScrollView{
      .padding = {12, 8, 12, 24},
      .child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                      .spacing = 10,
                      .children = {gridCard, panelCard,
                                   Text{.data = "Tap a date to see it here. \"Open day\" shows the full timeline. Only what differs "
                                                "from each student's own school day is listed.",
                                        .style = caption},
                                   Wrap{.spacing = 12, .runSpacing = 6, .children = std::move(legend)},
                                   Text{.data = "Each student has a colour. Blocks, chips and dots use it everywhere.", .style = caption}}}};
}

}  // namespace plannora
