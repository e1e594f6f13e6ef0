/*
 * Lays the week out as a table with a row per day and a column per visible student. Entries are
 * first sorted into days; each row then splits its day by student and makes chips, a task pill or
 * an add button for each cell. The banner, the summary and the student header stay fixed at the
 * top, while the day rows, the caption and the legend scroll below them. Taps and sideways flings
 * go out through callbacks, which may be empty and are tested when they fire.
 */
#include "lib/features/parent/schedule/widgets/schedule_week_view.h"

#include "lib/design/font_utils_ex.h"
#include "lib/design/parent_portal_colors.h"
#include "lib/features/parent/schedule/calendar_rules.h"
#include "lib/features/parent/schedule/schedule_cubit.h"
#include "lib/features/parent/schedule/widgets/day_view_rules.h"
#include "lib/features/parent/schedule/widgets/schedule_legend.h"
#include "lib/design/widgets/parent_portal/student_view_dropdown.h"
#include "lib/features/parent/schedule/widgets/week_task_sheet.h"
#include "lib/features/parent/schedule/widgets/week_slide.h"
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

// Width of the day cells and of the blank at the left of the header. Both use this value, and both
// rows use a spacing of 4, so the student names stand over their columns.
constexpr double kDayColumn = 36;

// Keeps to one line and cuts long titles with an ellipsis, so a long title cannot make its row
// taller.
Widget chip(const std::string& text, TextStyle style, Color background, Color border, std::function<void()> onTap) {
  return GestureDetector{.behavior = HitTestBehavior::opaque,
                         .onTap = std::move(onTap),
                         .child = Container{.padding = {6, 2, 6, 2},
                                            .decoration = BoxDecoration{.color = background, .border = Border::all(border),
                                                                        .borderRadius = BorderRadius::circular(8)},
                                            .child = Text{.data = text, .style = style, .maxLines = 1,
                                                          .overflow = TextOverflow::ellipsis}}};
}

}  // namespace

Widget ScheduleWeekView::build(BuildContext& context) const {
  const ParentPortalColors& c = parentPortalColors(context);
  const std::vector<WeekStudent> students = state.visibleStudentsForWeek();
  const std::vector<ScheduleEventData> events = state.calendarEventsData();
  // Shares its index with byDay, so days[i] and byDay[i] are the same date. The list must not be
  // empty, as days.front() is read further down.
  const std::vector<WeekDayItem> days = weekItems(state.selectedDate);
  const std::string today = ScheduleCubit::todayText();
  const std::vector<std::vector<ScheduleEventData>> byDay = entriesByDay(days, events);

  std::vector<Widget> rows;
  // The banner and the summary are left out altogether when their text is empty, so they take no
  // space and no gap in the column.
  if (const std::string insight = weekInsight(days, byDay); !insight.empty()) {
    // The banner opens the first day that needs a look: with Tuesday and Thursday flagged, a tap
    // goes to Tuesday.
    std::string flaggedDate;
    for (std::size_t i = 0; i < days.size(); ++i)
      if (flaggedDate.empty() && dayNeedsALook(byDay[i])) flaggedDate = days[i].date;
    auto open = onOpenDay;
    rows.push_back(GestureDetector{
        .behavior = HitTestBehavior::opaque,
        .onTap = [open, flaggedDate] { if (open) open(flaggedDate); },
        .child = Container{.padding = {12, 8, 12, 8},
                           .decoration = BoxDecoration{.color = c.warningSoft, .borderRadius = BorderRadius::circular(12)},
                           .child = Text{.data = insight, .style = poppinsMedium13(context).merge({.color = c.warning})}}});
  }
  if (const std::string summary = weekSummary(byDay); !summary.empty())
    rows.push_back(Text{.data = summary, .style = poppinsSemiBold14(context).merge({.color = c.ink})});

  // Starts with a blank as wide as the day column; the students then share the remaining width
  // equally, as the cells below do.
  std::vector<Widget> header{SizedBox{.width = kDayColumn}};
  for (const auto& s : students)
    header.push_back(Expanded{.child = Row{.spacing = 6,
                                           .children = {StudentAvatarStack{.avatars = {{studentViewInitials(s.name), s.light}}, .size = 22, .besideNames = true},
                                                        Flexible{.child = Text{.data = firstNameOf(s.name),
                                                                               .style = poppinsSemiBold12(context).merge({.color = c.ink}),
                                                                               .maxLines = 1, .overflow = TextOverflow::ellipsis}}}}});
  rows.push_back(Row{.spacing = 4, .children = std::move(header)});

  std::vector<Widget> dayRows;
  for (std::size_t i = 0; i < days.size(); ++i) {
    const WeekDayItem& day = days[i];
    const std::vector<ScheduleEventData>& onDay = byDay[i];
    // Collected for the whole day, before the split by student, only to find the overlaps. The
    // cells below go through the entries again for themselves.
    std::vector<ScheduleEventData> chips;
    chips.reserve(onDay.size());
    for (const auto& e : onDay)
      if (isChipEvent(e)) chips.push_back(e);
    const auto overlaps = overlappingEventIds(chips);
    auto openDay = onOpenDay;
    // The row's first cell is the day itself; a tap on it opens the date without choosing a
    // student.
    std::vector<Widget> cells{GestureDetector{
        .behavior = HitTestBehavior::opaque,
        .onTap = [openDay, date = day.date] { if (openDay) openDay(date); },
        .child = SizedBox{.width = kDayColumn,
                          .child = Column{.children = {Text{.data = day.letter, .style = poppinsRegular11(context).merge({.color = c.inkMuted})},
                                                       Text{.data = day.dayNumber,
                                                            .style = poppinsBold14(context).merge(
                                                                {.color = day.date == today ? c.accent : c.ink})}}}}}};
    for (const auto& student : students) {
      // Holds every kind of entry for this student, not only chips, because the task pill is
      // worked out from the same list.
      std::vector<ScheduleEventData> mine;
      mine.reserve(onDay.size());
      for (const auto& e : onDay)
        if (e.studentId == student.id) mine.push_back(e);
      std::vector<Widget> inCell;
      for (const auto& e : mine) {
        if (!isChipEvent(e)) continue;
        const bool exam = e.kind == EventType::exam;
        auto open = onOpen;
        // An overlap is marked in the text and an exam by colour, so the two can show together: an
        // overlapping exam has "! " and the warning colours, an overlapping activity has "! " in
        // the student's own.
        inCell.push_back(chip((overlaps.contains(e.id) ? "! " : "") + e.title,
                              poppinsMedium11(context).merge({.color = exam ? c.warning : c.ink}),
                              exam ? c.warningSoft : student.light, exam ? c.warning : student.bar,
                              [open, e] { if (open) open(e); }));
      }
      // All tasks of the cell are gathered into one pill. An empty text means there is nothing to
      // show for them.
      if (const std::string pill = taskPill(mine); !pill.empty()) {
        // The sheet gets its own list of just the tasks, captured by value because mine ends with
        // this pass of the loop.
        std::vector<ScheduleEventData> tasks;
        for (const auto& e : mine)
          if (e.kind == EventType::task) tasks.push_back(e);
        BuildContext* at = &context;
        auto open = onOpen;
        // The colour follows the pill's wording: the text is searched for "overdue". If taskPill()
        // ever words that differently, the warning colour goes with it.
        inCell.push_back(Semantics{
            .label = "Tasks: " + pill,
            .role = SemanticsRole::button,
            .child = GestureDetector{.behavior = HitTestBehavior::opaque,
                                     .onTap = [at, open, tasks, date = day.date] { showWeekTaskSheet(*at, date, tasks, open); },
                                     .child = Text{.data = pill, .style = poppinsSemiBold11(context).merge(
                                                                     {.color = pill.find("overdue") != std::string::npos ? c.warning : c.inkSecondary})}}});
      }
      if (inCell.empty()) {
        // An empty cell adds something for this student and day.
        auto create = onCreate;
        // Note the argument order: create takes the student first and then the date, while the
        // callback for opening a student's day takes the date first. Both are strings, so a swap
        // would still compile.
        cells.push_back(Expanded{.child = Semantics{
                                     .label = "Add for " + firstNameOf(student.name) + " on " + day.date,
                                     .role = SemanticsRole::button,
                                     .child = GestureDetector{
                                         .behavior = HitTestBehavior::opaque,
                                         .onTap = [create, id = student.id, date = day.date] { if (create) create(id, date); },
                                         .child = Container{.alignment = Alignment::center(),
                                                            .decoration = BoxDecoration{.color = c.surface, .borderRadius = BorderRadius::circular(8)},
                                                            .constraints = BoxConstraints{.minHeight = 40},
                                                            .child = Text{.data = "+", .style = poppinsRegular14(context).merge({.color = c.placeholder})}}}}});
        // The add button is already this student's cell. Going on would append a second one and
        // push the later students out of line with the header.
        continue;
      }
      auto openStudent = onOpenDayForStudent;
      // The area around the chips opens this student's day, while chips and the pill have
      // detectors of their own inside it. The minimum height of 40 matches the empty cells, so a
      // row with a single chip is no lower than one with none.
      cells.push_back(Expanded{.child = GestureDetector{
                                   .behavior = HitTestBehavior::opaque,
                                   .onTap = [openStudent, date = day.date, id = student.id] {
                                     if (openStudent) openStudent(date, id);
                                   },
                                   .child = Container{.padding = EdgeInsets::all(4),
                                                      .decoration = BoxDecoration{.color = c.surface, .borderRadius = BorderRadius::circular(8)},
                                                      .constraints = BoxConstraints{.minHeight = 40},
                                                      .child = Wrap{.spacing = 3, .runSpacing = 3, .children = std::move(inCell)}}}});
    }
    // Cells line up at the top, so in a row where one student has many chips the others' content
    // stays beside the day number.
    dayRows.push_back(Row{.crossAxisAlignment = CrossAxisAlignment::start, .spacing = 4, .children = std::move(cells)});
  }
  // The rows slide in from the side of travel; what follows them explains and stays put.
  std::vector<Widget> below{WeekSlide{.week = days.front().date,
                                      .child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch, .spacing = 6,
                                                      .children = std::move(dayRows)}}};
  // weekCaption() is given the ids of the shown students, in column order, next to the entries of
  // the whole week.
  std::vector<std::string> ids;
  for (const auto& student : students) ids.push_back(student.id);
  const TextStyle caption = poppinsRegular11(context).merge({.color = c.inkMuted});
  // The caption is optional. It comes in two wordings, one drawn and one for the screen reader,
  // which reads the label.
  if (auto explained = weekCaption(byDay, ids))
    below.push_back(Semantics{.label = explained->spoken, .child = Text{.data = explained->text, .style = caption}});
  // Gets the same students as the columns, so its dots match the colours in use above.
  below.push_back(ScheduleLegend{.students = students, .items = weekLegendItems()});
  auto swipe = onSwipe;
  // Takes the height left under the fixed rows, which gives the scroll view a bounded size. The
  // drag handler wraps only this part, so a fling on the banner or header does not change the
  // week.
  rows.push_back(Expanded{.child = GestureDetector{
                              .onHorizontalDragEnd = [swipe](const DragEndDetails& d) {
                                // A step of 0 means the fling does not count as a change of week,
                                // so the callback is not called and the view stays as it is.
                                if (const int step = weekFlingStep(d.velocity.dx); step != 0 && swipe) swipe(step);
                              },
                              .child = SingleChildScrollView{.child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                                                                             .spacing = 6, .children = std::move(below)}}}});
  return Padding{.padding = {12, 8, 12, 8},
                 .child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch, .spacing = 8, .children = std::move(rows)}};
}

}  // namespace plannora
