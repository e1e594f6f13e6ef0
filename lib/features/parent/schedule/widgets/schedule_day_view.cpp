/*
 * Lays out one day as a column per student over a 24-hour axis, with tasks as chips above the grid
 * and timed entries as blocks inside it. build() derives everything from the widget's state: the
 * entries to draw, their overlaps and the tour targets, which studentHeader() and studentGrid()
 * then read. One hour height, scaled to the screen, is passed to every part so that blocks, hour
 * lines and scroll targets agree. The scroll position is set once per date by scrollToStart() and
 * afterwards by taps on the summary or the overlap banner, through jumpTo().
 */
#include "lib/features/parent/schedule/widgets/schedule_day_view.h"

#include <algorithm>

#include "lib/design/font_utils_ex.h"
#include "lib/design/parent_portal_colors.h"
#include "lib/design/screen_units.h"
#include "lib/features/parent/schedule/calendar_rules.h"
#include "lib/features/parent/schedule/schedule_cubit.h"
#include "lib/features/parent/schedule/widgets/activity_quick_view.h"
#include "lib/features/parent/schedule/widgets/day_view_rules.h"
#include "lib/features/parent/schedule/widgets/fw_info_tip.h"
#include "lib/features/parent/schedule/widgets/schedule_legend.h"
#include "platform/ui/binding.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/layout_builder.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/semantics.h"
#include "platform/ui/stack.h"
#include "platform/ui/text.h"
#include "platform/ui/toggles.h"
#include "platform/ui/wrap.h"

namespace plannora {

using namespace ui;

namespace {

// Shared by the header's first cell, the hour labels and the left edge of the student columns; the
// names stand over their columns only while these agree.
constexpr double kGutter = 44;

// Without onTap the pill is returned bare, with no gesture detector around it, as for the "Ends
// early" mark; with one, the whole padded area takes the tap.
Widget pill(std::string text, TextStyle style, Color background, std::function<void()> onTap = {}) {
  Widget body = Container{.padding = {8, 3, 8, 3},
                          .decoration = BoxDecoration{.color = background, .borderRadius = BorderRadius::circular(10)},
                          .child = Text{.data = std::move(text), .style = style, .maxLines = 1,
                                        .overflow = TextOverflow::ellipsis}};
  if (!onTap) return body;
  return GestureDetector{.behavior = HitTestBehavior::opaque, .onTap = std::move(onTap), .child = body};
}

// Joins the two lists end to end without sorting, so callers can't take the first entry for the
// earliest; scrollToStart() compares the starts for that reason.
std::vector<ScheduleEventData> dayEvents(const ScheduleState& s) {
  std::vector<ScheduleEventData> events = s.ongoingEventsData();
  for (auto& e : s.restOfDayEvents()) events.push_back(std::move(e));
  return events;
}

}  // namespace

// Picks the opening scroll position for a newly shown date: half an hour before now when it is
// today, else half an hour before the earliest class, exam or activity. build() calls it every
// time, and scrolledFor_ makes it act once per date.
void ScheduleDayViewState::scrollToStart(const std::vector<ScheduleEventData>& events, double hour) {
  const ScheduleState& s = widget().state;
  // Later rebuilds of the same date, such as after the Lessons switch, must not pull the reader
  // back from where they have scrolled.
  if (scrolledFor_ == s.selectedDate) return;
  double target = -1;
  if (s.selectedDate == ScheduleCubit::todayText()) {
    const DateTime now = DateTime::now().toLocal();
    // With an hour 60 high, 14:45 gives (14.75 - 0.5) * 60 = 855. At 00:10 the difference is
    // negative, and max() holds it at the top.
    target = std::max(0.0, now.hour() + now.minute() / 60.0 - 0.5) * hour;
  } else {
    // Only entries of the shown date count: until its answer arrives the list is the last day's.
    const auto shown = DateTime::tryParse(s.selectedDate);
    std::optional<DateTime> earliest;
    for (const auto& e : events) {
      // Tasks and holidays are passed over: a task is a chip above the grid, and neither should
      // decide where the day opens.
      if (e.kind != EventType::classSession && e.kind != EventType::exam && e.kind != EventType::xtra) continue;
      auto start = eventStart(e);
      // Both sides are cut to the local calendar day, so the time of day plays no part in the
      // match. An unreadable selected date leaves every entry out.
      if (!start || !shown || start->dateOnly() != shown->toLocal().dateOnly()) continue;
      if (!earliest || start->isBefore(*earliest)) earliest = start;
    }
    // Returns before scrolledFor_ is set, so the next build tries again; this is how the scroll
    // still happens once the date's own entries arrive.
    if (!earliest) return;
    target = std::max(0.0, earliest->hour() + earliest->minute() / 60.0 - 0.5) * hour;
  }
  // Set when the jump is scheduled, not when it runs, so a second build before the frame ends
  // schedules no second jump.
  scrolledFor_ = s.selectedDate;
  // On the first build the scroll view is not attached yet, and its extent is known only after
  // layout, so the jump waits for the end of the frame. By then the state may be gone, hence the
  // weak handle and the mounted check.
  WidgetsBinding::instance().addPostFrameCallback([weak = weakHandle(this), target] {
    auto self = weak.lock();
    if (!self || !self->mounted() || !self->scroll_.hasClients()) return;
    // Late hours can lie past the last scroll position: a grid 1440 high in a view of 500 scrolls
    // to 940 at most, so a target of 1000 becomes 940. The target is already at least 0.
    const double to = std::min(target, self->scroll_.position().maxScrollExtent());
    // A jump, not a 300 ms glide: the host page follows an animated scroll only the first time.
    self->scroll_.jumpTo(to);
  });
}

// A block of the grid is brought to a fifth of the way down the grid; a task's chip stands
// above the grid, always in view, and an entry not drawn is let be.
void ScheduleDayViewState::jumpTo(const ScheduleEventData& target, const std::vector<ScheduleEventData>& grid, double hour) {
  const bool drawn = std::any_of(grid.begin(), grid.end(), [&](const ScheduleEventData& e) { return e.id == target.id; });
  if (!drawn || !scroll_.hasClients()) return;
  const ScrollPosition& position = scroll_.position();
  // blockTop() counts in kHourHeight per hour and is rescaled to the height in use. A block at 600
  // in a view 500 high gives 600 - 100 = 500; one at 60 gives -40, which the clamp turns into 0.
  const double top = blockTop(target) * hour / kHourHeight - 0.2 * position.viewportDimension();
  scroll_.jumpTo(std::clamp(top, 0.0, position.maxScrollExtent()));
}

// Builds the student's name row and task chips. The chips come from all the day's events rather
// than the grid's entries, so the Lessons switch does not change them.
Widget ScheduleDayViewState::studentHeader(BuildContext& context, const WeekStudent& student,
                                           const std::vector<ScheduleEventData>& events) {
  const ParentPortalColors& c = parentPortalColors(context);
  // Finds the palette entry whose tint is the student's own light colour, to take the matching ink
  // for the initial. It stays null for a colour outside the palette, and the initial is then drawn
  // in the muted ink.
  const StudentColor* slot = nullptr;
  for (const auto& candidate : kStudentColorPalette)
    if (candidate.tint == student.light) slot = &candidate;
  // Split into two lists so that open tasks come before finished ones; within each, the order of
  // the events is kept.
  std::vector<ScheduleEventData> open, done;
  for (const auto& e : events)
    if (e.kind == EventType::task && e.studentId == student.id) (e.completed ? done : open).push_back(e);
  const bool expanded = expanded_.contains(student.id);
  std::vector<Widget> chips;
  const auto chip = [&](const ScheduleEventData& task) {
    const bool late = isOverdueTask(task);
    const TextStyle style = poppinsMedium12(context).merge({.color = late ? c.warning : c.ink});
    const Color background = late ? c.warningSoft : task.completed ? c.surfaceMuted : c.surface;
    // The tap comes after this build has returned, so the callback and the task are held by value;
    // the task parameter refers to a local list that is gone by then.
    auto onOpen = widget().onOpen;
    return pill((task.completed ? "✓ " : "○ ") + task.title, style, background, [onOpen, task] {
      if (onOpen) onOpen(task);
    });
  };
  // Collapsed, a student with 2 open and 3 finished tasks shows two chips and "+3 done"; expanded,
  // all five.
  for (std::size_t i = 0; i < open.size() && (expanded || i < 2); ++i) chips.push_back(chip(open[i]));
  if (expanded) {
    for (const auto& task : done) chips.push_back(chip(task));
  } else if (!done.empty()) {
    // The tap stores the student's id in expanded_, inside setState so that the header is rebuilt.
    // Kept by id, the choice affects this student's column alone.
    chips.push_back(pill("+" + std::to_string(done.size()) + " done", poppinsSemiBold12(context).merge({.color = c.accentStrong}),
                         c.accentTint, [this, id = student.id] { setState([&] { expanded_.insert(id); }); }));
  }
  const std::string initial = studentInitialOf(student.name);
  // Only the one student build() picked gets the tour key; the others get an empty key, so the
  // tour has a single place to point at.
  const auto& tourKeys = widget().tourKeys;
  return Column{
      .crossAxisAlignment = CrossAxisAlignment::start,
      .spacing = 6,
      .children = {Row{.spacing = 6,
                       .children = {Container{.alignment = Alignment::center(),
                                              .decoration = BoxDecoration{.color = student.light, .shape = BoxShape::circle},
                                              .width = 26,
                                              .height = 26,
                                              .child = Text{.data = initial,
                                                            .style = poppinsBold12(context).merge(
                                                                {.color = slot ? slot->ink : c.inkMuted})}},
                                    Expanded{.child = Text{.data = firstNameOf(student.name),
                                                           .style = poppinsSemiBold14(context).merge({.color = c.ink}),
                                                           .maxLines = 1,
                                                           .overflow = TextOverflow::ellipsis}}}},
                   SizedBox{.key = tourKeys && student.id == tourTasksStudent_ ? Key(tourKeys->tasks) : Key(),
                            .child = Wrap{.spacing = 4, .runSpacing = 4, .children = std::move(chips)}}}};
}

// Builds one student's column as a stack: the school band first, if any, then a block for each
// entry, placed by its time and its lane. Positions are computed in the layout builder because the
// column's width is known only there.
Widget ScheduleDayViewState::studentGrid(BuildContext& context, const WeekStudent& student,
                                         const std::vector<ScheduleEventData>& grid, const std::set<std::string>& overlaps,
                                         double hour) {
  const ParentPortalColors& c = parentPortalColors(context);
  const ScheduleState& s = widget().state;
  // Lanes are worked out within this student's column alone, so entries of different students do
  // not narrow each other.
  std::vector<ScheduleEventData> column = studentColumn(grid, student.id);
  auto lanes = layoutLanes(column);
  std::optional<SchoolDayItem> school;
  for (const auto& item : s.scheduleData.schoolDay)
    if (item.childId == student.id) {
      school = item;
      break;
    }
  auto onOpen = widget().onOpen;
  // A local copy, because naming the member inside the [=] builder would capture this rather than
  // the value of this build.
  const bool lessonsOn = lessonsOn_;
  const auto tourKeys = widget().tourKeys;
  const Key bandKey = tourKeys && student.id == tourBandStudent_ ? Key(tourKeys->school) : Key();
  const Key blockKey = tourKeys ? Key(tourKeys->block) : Key();
  const std::string tourBlock = tourBlock_;
  // The builder runs at layout, after this build: it keeps copies of what it draws.
  return LayoutBuilder{.builder = [=, c = c](BuildContext& ctx, const BoxConstraints& box) -> Widget {
    const double width = box.maxWidth;
    std::vector<Widget> layers;
    // The band stands in for the timetable, so it is left out while lessons are drawn. It needs
    // both times present and, below, both readable.
    if (!lessonsOn && school && school->startsAt && school->endsAt) {
      auto from = DateTime::tryParse(*school->startsAt), to = DateTime::tryParse(*school->endsAt);
      if (from && to) {
        // Times become offsets from midnight: with an hour 60 high, 08:45 gives 8.75 * 60 = 525.
        const double top = (from->toLocal().hour() + from->toLocal().minute() / 60.0) * hour;
        const double bottom = (to->toLocal().hour() + to->toLocal().minute() / 60.0) * hour;
        std::vector<Widget> label{Row{.mainAxisSize = MainAxisSize::min, .spacing = 4,
                                      .children = {Text{.data = "School day", .style = poppinsSemiBold12(ctx).merge({.color = c.inkSecondary})},
                                                   FwInfoTip{.label = "About the school day",
                                                             .tip = "The school day. Only things that differ from it are shown here. "
                                                                    "Turn on Lessons below to see the timetable."}}},
                                  Text{.data = schoolDayRange(*school->startsAt, *school->endsAt),
                                       .style = poppinsRegular12(ctx).merge({.color = c.inkMuted})}};
        // Only whether statusLabel is filled matters here; the words shown are fixed.
        if (school->statusLabel && !school->statusLabel->empty())
          label.push_back(Row{.mainAxisSize = MainAxisSize::min, .spacing = 4,
                              .children = {pill("Ends early", poppinsSemiBold11(ctx).merge({.color = c.warning}), c.warningSoft),
                                           FwInfoTip{.label = "About ends early",
                                                     .tip = "School finishes earlier than usual for this student."}}});
        // Added before the blocks, since a stack paints later children over earlier ones and the
        // entries must stay visible and tappable on the band. The height never falls below 24,
        // even when the end is not after the start.
        layers.push_back(Positioned{
            .left = 0, .top = top, .width = width, .height = std::max(bottom - top, 24.0),
            .child = Semantics{.label = "The school day. Only things that differ from it are shown here. Turn on Lessons below to see the timetable.",
                               .child = Container{.key = bandKey,
                                                  .padding = EdgeInsets::all(6),
                                                  .decoration = BoxDecoration{.color = student.light.withOpacity(0.55),
                                                                              .borderRadius = BorderRadius::circular(8)},
                                                  .child = Column{.crossAxisAlignment = CrossAxisAlignment::start, .spacing = 2,
                                                                  .children = std::move(label)}}}});
      }
    }
    for (const auto& e : column) {
      auto placed = lanes.find(e.id);
      // An entry without a lane has no place in the column and is not drawn.
      if (placed == lanes.end()) continue;
      const auto [lane, count] = placed->second;
      // The gaps are taken off before the width is shared: 200 wide with 3 lanes and a gap of 4
      // gives (200 - 8) / 3 = 64, so lane 2 starts at 2 * 68 = 136 and ends exactly at 200.
      const double laneWidth = count <= 1 ? width : (width - kLaneGap * (count - 1)) / count;
      // Overlaps are looked up by id in the set build() made from the whole grid, the same set the
      // banner uses, so the "! " and the thicker border agree with the banner.
      const bool overlap = overlaps.contains(e.id);
      const bool exam = e.kind == EventType::exam;
      const Color fill = exam ? c.warningSoft : student.light;
      const Color ink = exam ? c.warning : c.ink;
      std::vector<Widget> lines;
      // A class has no tag line and puts everything in one text; the other kinds show a tag over
      // their title.
      if (e.kind != EventType::classSession) {
        const std::string tag = exam ? "EXAM" : e.kind == EventType::holiday ? "HOLIDAY" : "ACTIVITY";
        lines.push_back(Text{.data = overlap ? "! " + tag : tag, .style = poppinsBold10(ctx).merge({.color = ink})});
        lines.push_back(Text{.data = e.title, .style = poppinsSemiBold12(ctx).merge({.color = c.ink}), .maxLines = 2,
                             .overflow = TextOverflow::ellipsis});
      } else {
        // When either part is empty, joining them gives just the other, so no stray dot is left:
        // "Maths" and "" give "Maths".
        const std::string text = e.roomTeacher.empty() || e.title.empty() ? e.title + e.roomTeacher : e.title + " · " + e.roomTeacher;
        lines.push_back(Text{.data = text, .style = poppinsSemiBold12(ctx).merge({.color = c.ink}), .maxLines = 2,
                             .overflow = TextOverflow::ellipsis});
      }
      // The block rules measure with kHourHeight per hour while the axis uses the scaled height.
      // At a scale of 1.2 a top of 100 becomes 120; without it blocks would drift from their hour
      // lines as the day goes on.
      const double scale = hour / kHourHeight;
      layers.push_back(Positioned{
          .left = count <= 1 ? 0 : lane * (laneWidth + kLaneGap),
          .top = blockTop(e) * scale,
          .width = laneWidth,
          .height = blockHeight(e, overlap) * scale,
          .child = GestureDetector{
              .behavior = HitTestBehavior::opaque,
              // An activity opens its quick view here; every other block its page.
              .onTap = [onOpen, e, overlap, sheet = &ctx] {
                if (e.kind == EventType::xtra) showActivityQuickView(*sheet, e, overlap);
                else if (onOpen) onOpen(e);
              },
              .child = Semantics{.label = e.title,
                                 .role = SemanticsRole::button,
                                 .child = Container{.key = e.id == tourBlock ? blockKey : Key(),
                                                    .padding = EdgeInsets::all(5),
                                                    .decoration = BoxDecoration{
                                                        .color = fill,
                                                        .border = Border::all(exam ? c.warning : student.bar, overlap ? 1.5 : 1),
                                                        .borderRadius = BorderRadius::circular(8)},
                                                    .clipBehavior = Clip::hardEdge,
                                                    .child = Column{.crossAxisAlignment = CrossAxisAlignment::start,
                                                                    .children = std::move(lines)}}}}});
    }
    return Stack{.children = std::move(layers)};
  }};
}

// The order matters in the first half: the grid entries come before the overlaps, and the tour
// targets must be settled before the headers and columns that read them are built.
Widget ScheduleDayViewState::build(BuildContext& context) {
  const ParentPortalColors& c = parentPortalColors(context);
  const ScheduleState& s = widget().state;
  // The one height of an hour for the axis, the blocks, the current-time line and the jumps.
  const double hour = ScreenUnits::of(context).h(kHourHeight);
  const std::vector<ScheduleEventData> events = dayEvents(s);
  const std::vector<WeekStudent> students = s.visibleStudentsForWeek();
  const std::vector<ScheduleEventData> grid = gridEntries(events, lessonsOn_);
  const std::set<std::string> overlaps = overlappingEventIds(grid);
  // Given all events rather than the grid's entries, so hidden classes still count towards where
  // the day opens.
  scrollToStart(events, hour);
  // Chosen afresh in each build, since the date, the students or the Lessons switch may have
  // changed. The first match in the order of the students wins, and the three targets may belong
  // to different students.
  tourBandStudent_ = tourTasksStudent_ = tourBlock_ = "";
  for (const auto& student : students) {
    for (const auto& item : s.scheduleData.schoolDay)
      if (tourBandStudent_.empty() && !lessonsOn_ && item.childId == student.id && item.startsAt && item.endsAt)
        tourBandStudent_ = student.id;
    for (const auto& e : events)
      if (tourTasksStudent_.empty() && e.kind == EventType::task && e.studentId == student.id) tourTasksStudent_ = student.id;
    // Classes are passed over, so the tour's block is an entry that shows with lessons on or off.
    for (const auto& e : studentColumn(grid, student.id))
      if (tourBlock_.empty() && e.kind != EventType::classSession) tourBlock_ = e.id;
  }

  // What stands above the grid is one block, always first: the grid's scroll view keeps its
  // place among the rows when the banner comes or goes (a moved scroll view loses its offset).
  std::vector<Widget> above;
  // Holds its own copy of the grid, so a later tap is checked against the entries this build drew.
  const auto jump = [this, grid, hour](const ScheduleEventData& target) { jumpTo(target, grid, hour); };
  if (auto parts = summaryJumps(events); !parts.empty()) {
    std::vector<Widget> line;
    for (const auto& part : parts) {
      // The dot goes in front of every part but the first, which leaves none at either end.
      if (!line.empty()) line.push_back(Text{.data = "·", .style = poppinsSemiBold14(context).merge({.color = c.inkMuted})});
      line.push_back(Semantics{.label = part.text,
                               .role = SemanticsRole::button,
                               .child = GestureDetector{.behavior = HitTestBehavior::opaque,
                                                        .onTap = [jump, target = part.target] { jump(target); },
                                                        .child = Text{.data = part.text,
                                                                      .style = poppinsSemiBold14(context).merge({.color = c.ink})}}});
    }
    above.push_back(Container{
        .padding = {12, 8, 12, 8},
        .decoration = BoxDecoration{.color = c.surface, .borderRadius = BorderRadius::circular(12)},
        .child = Column{.crossAxisAlignment = CrossAxisAlignment::start,
                        .children = {Wrap{.spacing = 6, .runSpacing = 2, .children = std::move(line)},
                                     Text{.data = "Tap a count to jump to it.",
                                          .style = poppinsRegular12(context).merge({.color = c.inkMuted})}}}});
  }
  // Collected in the grid's order, so the banner's tap goes to the first clashing entry in that
  // order.
  std::vector<ScheduleEventData> clashing;
  for (const auto& e : grid)
    if (overlaps.contains(e.id)) clashing.push_back(e);
  // An overlap takes at least two entries, so a lone one raises no banner.
  if (clashing.size() >= 2) {
    const std::string text = "! " + overlapBannerText(clashing);
    above.push_back(Semantics{
        .label = text,
        .role = SemanticsRole::button,
        .child = GestureDetector{.behavior = HitTestBehavior::opaque,
                                 .onTap = [jump, first = clashing.front()] { jump(first); },
                                 .child = Container{.padding = {12, 8, 12, 8},
                                                    .decoration = BoxDecoration{.color = c.warningSoft,
                                                                                .borderRadius = BorderRadius::circular(12)},
                                                    .child = Text{.data = text,
                                                                  .style = poppinsMedium13(context).merge({.color = c.warning})}}}});
  }

  // Each test adds 0 or 1, and a late task counts in both: three tasks, one of them overdue, give
  // "3 due" and "1 late".
  std::size_t due = 0, late = 0;
  for (const auto& e : events) {
    due += e.kind == EventType::task;
    late += isOverdueTask(e);
  }
  std::vector<Widget> gutterHeader{Text{.data = "TASKS", .style = poppinsBold10(context).merge({.color = c.inkMuted})},
                                   Text{.data = std::to_string(due) + " due", .style = poppinsRegular10(context).merge({.color = c.inkMuted})}};
  if (late > 0)
    gutterHeader.push_back(Text{.data = std::to_string(late) + " late", .style = poppinsSemiBold11(context).merge({.color = c.warning})});
  std::vector<Widget> header{SizedBox{.width = kGutter, .child = Column{.crossAxisAlignment = CrossAxisAlignment::start,
                                                                         .children = std::move(gutterHeader)}}};
  // Header cells and grid columns are added in the same loop, in equal shares after the same
  // gutter; that keeps each name over its own column.
  std::vector<Widget> columns;
  for (const auto& student : students) {
    header.push_back(Expanded{.child = Padding{.padding = {4, 0, 4, 0}, .child = studentHeader(context, student, events)}});
    columns.push_back(Expanded{.child = Padding{.padding = {2, 0, 2, 0}, .child = studentGrid(context, student, grid, overlaps, hour)}});
  }
  above.push_back(Row{.crossAxisAlignment = CrossAxisAlignment::start, .children = std::move(header)});
  std::vector<Widget> rows{Column{.crossAxisAlignment = CrossAxisAlignment::stretch, .spacing = 8, .children = std::move(above)}};

  std::vector<Widget> axis;
  // Each label sits 2 below its line and stops 4 short of the gutter's edge, so it touches neither
  // the line nor the columns.
  for (int h = 0; h < 24; ++h) {
    axis.push_back(Positioned{.left = 0, .top = h * hour, .right = 0, .height = 1, .child = Container{.color = c.divider}});
    axis.push_back(Positioned{.left = 0, .top = h * hour + 2, .width = kGutter - 4,
                              .child = Text{.data = hourLabel(h), .style = poppinsRegular10(context).merge({.color = c.inkMuted})}});
  }
  // Added after the hour lines so that the blocks cover them. The fixed height of 24 hours gives
  // the stretched columns their full length.
  axis.push_back(Positioned{.left = kGutter, .top = 0, .right = 0, .height = 24 * hour,
                            .child = Row{.crossAxisAlignment = CrossAxisAlignment::stretch, .children = std::move(columns)}});
  // Added last so that it is painted over the blocks. It starts 4 inside the gutter, and its
  // position is that of the clock at this build.
  if (s.selectedDate == ScheduleCubit::todayText()) {
    const DateTime now = DateTime::now().toLocal();
    axis.push_back(Positioned{.key = ValueKey<std::string>("schedule_now_line"), .left = kGutter - 4,
                              .top = (now.hour() + now.minute() / 60.0) * hour, .right = 0, .height = 2,
                              // Only a mark over the entries: a tap on it opens the entry under it.
                              .child = IgnorePointer{.child = Semantics{.label = "The current time.",
                                                                            .child = Container{.color = c.danger}}}});
  }
  // Expanded gives the scroll view the height the other rows leave, which is the view height
  // jumpTo() measures with. The SizedBox is needed because a scroll view sets no height limit on
  // its child, and a stack of positioned children has no height of its own to offer.
  rows.push_back(Expanded{.child = SingleChildScrollView{
                              .controller = &scroll_,
                              .child = SizedBox{.height = 24 * hour, .child = Stack{.children = std::move(axis)}}}});

  // The switch changes lessonsOn_ and rebuilds: the grid's entries, overlaps and lanes are worked
  // out again and the school band comes or goes, while the scroll offset stays as it was.
  rows.push_back(Row{.spacing = 8,
                     .children = {Switch{.value = lessonsOn_,
                                         .onChanged = [this](bool on) { setState([&] { lessonsOn_ = on; }); },
                                         .activeColor = c.accent,
                                         .semanticLabel = "Lessons"},
                                  Text{.data = "Lessons", .style = poppinsSemiBold14(context).merge({.color = c.ink})},
                                  Spacer{},
                                  Text{.data = "Tap anything for details", .style = poppinsRegular12(context).merge({.color = c.inkMuted})}}});
  // Takes the same list of students as the columns, so the legend names just those on show.
  rows.push_back(ScheduleLegend{.students = students, .items = dayLegendItems()});
  return Padding{.padding = {12, 8, 12, 8},
                 .child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch, .spacing = 8, .children = std::move(rows)}};
}

}  // namespace plannora
