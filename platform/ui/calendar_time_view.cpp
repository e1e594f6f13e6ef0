// The day and week views: day headers, a row of all-day appointments and the scrolling time
// grid with its hour ruler; overlapping appointments share their day's width.
#include <algorithm>
#include <string>

#include "platform/ui/calendar_dates.h"
#include "platform/ui/calendar_parts.h"
#include "platform/ui/calendar_view.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/semantics.h"
#include "platform/ui/stack.h"
#include "platform/ui/text.h"

namespace plannora::ui {

namespace {

// The region itself takes one of these rows, so a day with more than two all-day appointments
// shows one bar and the region under it.
constexpr int kAllDayRows = 2;  // all-day rows shown before a "+N" region

// Cuts a time to the day: the evening before gives 0 and a later day gives 1440, so an appointment
// from 22:00 to 02:00 fills 1320 to 1440 on its first day and 0 to 120 on its second. `day` has to
// be a midnight. The clock's hour and minute are read rather than a time difference, so 09:00 is
// 540 even on a day when the clocks change.
double minutesInto(const DateTime& t, const DateTime& day) {
  if (t.isBefore(day)) return 0;
  if (!calendar::sameDay(t, day)) return 24 * 60;
  return t.hour() * 60.0 + t.minute();
}

// `column` counts from 0 and stays below `columns`, the number of equal parts the day's width is
// cut into for this item's cluster.
struct Placed {
  std::size_t appointment = 0;  // index into the day's list
  double from = 0, to = 0;      // minutes since the day's midnight
  int column = 0, columns = 1;
};

// Lays a day's timed appointments out: each cluster of overlapping ones shares the width in
// columns; what does not fit in `maxColumns` goes into the cluster's "+N" region.
struct DayLayout {
  std::vector<Placed> shown;
  // `from` and `to` span the whole cluster, not just the hidden appointments, and the region sits
  // in the last of the columns.
  struct More {
    std::vector<std::size_t> hidden;  // indices into the day's list
    double from = 0, to = 0;
    int column = 0, columns = 1;
  };
  std::vector<More> more;
};

// Sweeps the timed items in order of start, cutting them into clusters and giving each item the
// leftmost column that is free at its start. With A 9:00-10:00, B 9:30-11:00 and C 10:00-10:30, A
// takes column 0, B column 1, and C column 0 again because A has ended; all three are half as wide
// as the day.
DayLayout layOut(const DayRef& list, const DateTime& day, int maxColumns) {
  std::vector<Placed> items;
  for (std::size_t k = 0; k < list.indices.size(); ++k) {
    const CalendarAppointment& a = list.at(k);
    if (a.isAllDay) continue;
    // An appointment counts as at least 15 minutes long, so one that starts and ends at 10:00
    // takes 600 to 615 and later items starting inside that time are put beside it. The next line
    // cuts the end at midnight: a start at 23:55 gives 1435 to 1440.
    double from = minutesInto(a.start, day), to = std::max(from + 15, minutesInto(a.end, day));
    items.push_back({.appointment = k, .from = from, .to = std::min(to, 24.0 * 60)});
  }
  // The sweep below needs ascending starts. Being stable, the sort leaves items with the same
  // start in list order, so they don't swap columns from one build to the next.
  std::ranges::stable_sort(items, [](const Placed& x, const Placed& y) { return x.from < y.from; });
  DayLayout out;
  // With 0 or less the region's column, `maxColumns - 1`, would be negative.
  maxColumns = std::max(1, maxColumns);
  std::size_t i = 0;
  while (i < items.size()) {
    // One cluster: appointments chained by overlap.
    std::size_t j = i;
    double clusterEnd = items[i].to;
    std::vector<double> columnEnds;
    // The first item joins unconditionally, so `j` ends past `i` and the outer loop moves on even
    // for an item squeezed to zero length at midnight. The comparison is strict: an item starting
    // exactly when the cluster ends opens a new cluster and may use the full width.
    for (; j < items.size() && (j == i || items[j].from < clusterEnd); ++j) {
      std::size_t c = 0;
      while (c < columnEnds.size() && columnEnds[c] > items[j].from) ++c;
      // No column was free at this start, so a new one opens; its end is filled in on the next
      // line.
      if (c == columnEnds.size()) columnEnds.push_back(0);
      columnEnds[c] = items[j].to;
      items[j].column = static_cast<int>(c);
      // A long item holds the cluster open: 9:00-12:00 followed by 9:30-10:00 still takes in an
      // item that starts at 11:00.
      clusterEnd = std::max(clusterEnd, items[j].to);
    }
    int used = static_cast<int>(columnEnds.size());
    if (used <= maxColumns) {
      for (std::size_t k = i; k < j; ++k) {
        items[k].columns = used;
        out.shown.push_back(items[k]);
      }
    } else {
      // Too many columns: the last permitted one becomes the region. With `maxColumns` 3 and four
      // columns used, columns 0 and 1 stay as tiles, while the items of columns 2 and 3 are hidden
      // behind a region in column 2. With `maxColumns` 1 the whole cluster is hidden.
      DayLayout::More more{.from = items[i].from, .to = clusterEnd, .column = maxColumns - 1, .columns = maxColumns};
      for (std::size_t k = i; k < j; ++k) {
        if (items[k].column < maxColumns - 1) {
          items[k].columns = maxColumns;
          out.shown.push_back(items[k]);
        } else {
          more.hidden.push_back(items[k].appointment);
        }
      }
      out.more.push_back(std::move(more));
    }
    i = j;
  }
  return out;
}

}  // namespace

// Sorts the appointments into days, then fills two stacks: `top` for the fixed headers and all-day
// bars, and `grid` for the part that scrolls. Headers, ruler labels, interval lines and day
// columns are first looked up in the memo and built only on a miss; all-day bars are built each
// time. It also sets `gridTop_` on the state.
Widget CalendarViews::timeGrid(BuildContext& context, CalendarState& s, const Appointments& allList,
                               const CalendarPalette& p, Size size) {
  const Calendar& w = s.widget();
  const TimeSlotViewSettings& t = w.timeSlotViewSettings;
  const std::vector<CalendarAppointment>& all = *allList;
  const std::vector<DateTime>& days = s.visibleDates_;
  CalendarMemo& memo = *s.memo_;
  // Pieces are kept only when the calendar draws them itself and nothing is being dragged (a
  // builder's tile may show more of an appointment than the calendar can compare).
  const bool keep = !w.appointmentBuilder && !s.drag_;
  const double ruler = t.timeRulerWidth;
  // The floor of 1 keeps widths positive when the ruler is wider than the space. For a width of
  // 400, a ruler of 50 and seven days, a column is 50 wide.
  const double colW = std::max(1.0, (size.width - ruler) / std::max<double>(1, static_cast<double>(days.size())));
  // Converts minutes to pixels for the whole grid: intervals of 60 minutes, 48 high, give 0.8 per
  // minute, so a grid from 8 to 18 is 480 high.
  const double perMinute = t.timeIntervalHeight / std::max(1, t.timeIntervalMinutes);
  const double gridH = (t.endHour - t.startHour) * 60.0 * perMinute;
  const DateTime now = DateTime::now();
  const DateTime today = now.dateOnly();
  const CalendarView view = s.view_;
  // Tap handlers hold this weak handle, since a widget may outlive the state; they lock it and
  // check `mounted()` before use.
  auto self = s.weakHandle(&s);

  // Appointments per day (indices into `all`), all-day (and multi-day) ones apart.
  std::vector<std::vector<std::size_t>> timed(days.size()), allDay(days.size());
  // Needs at least one visible date, which `refreshVisibleDates` has to have filled in before a
  // build.
  DateTime first = days.front();
  {
    const auto& spans = memo.daySpans(allList);
    const std::int64_t firstDay = calendar::dayNumber(first);
    for (std::size_t a = 0; a < all.size(); ++a) {
      // Gives the first and last covered positions within `days`, or nothing when the appointment
      // lies outside them.
      auto span = calendar::coveredDays(spans[a], firstDay, static_cast<int>(days.size()));
      if (!span) continue;
      // `isAllDay` alone picks the list. A timed appointment that covers several days is entered
      // under each of them, and `minutesInto` later cuts it to the day.
      for (int i = span->first; i <= span->second; ++i) (all[a].isAllDay ? allDay : timed)[static_cast<std::size_t>(i)].push_back(a);
    }
  }
  std::size_t allDayMost = 0;
  for (const auto& list : allDay) allDayMost = std::max(allDayMost, list.size());
  // All days share one row count, taken from the fullest day. If the fullest has five and a row is
  // 24 high, there are two rows and the strip is 2 * 24 + 4 = 52 high; with no all-day
  // appointments it takes no space.
  int allDayRows = static_cast<int>(std::min<std::size_t>(allDayMost, kAllDayRows));
  double allDayH = allDayRows > 0 ? allDayRows * t.allDayRowHeight + 4 : 0;
  double headerH = w.viewHeaderHeight;
  s.gridTop_ = headerH + allDayH;

  std::vector<Widget> top;
  // Day headers.
  for (std::size_t i = 0; i < days.size(); ++i) {
    const DateTime& day = days[i];
    bool isToday = day == today;
    // Size, colours and formats are part of the memo's look, so only what else can change is
    // listed here. `isToday` makes the old and the new today rebuild after midnight.
    std::vector<std::int64_t> inputs{day.microsecondsSinceEpoch(), isToday};
    if (const Widget* kept = keep ? memo.reuse(memo.dayHeaders, i, inputs, allList, nullptr) : nullptr) {
      top.push_back(*kept);
      continue;
    }
    bool nonWorking = std::ranges::find(t.nonWorkingDays, day.weekday()) != t.nonWorkingDays.end();
    Widget header = Positioned{
        .left = ruler + static_cast<double>(i) * colW,
        .top = 0,
        .width = colW,
        .height = headerH,
        .child = GestureDetector{
            .behavior = HitTestBehavior::opaque,
            .onTap =
                [self, day] {
                  if (auto s = self.lock(); s && s->mounted()) s->tapCell(day, {}, CalendarElement::viewHeader);
                },
            .child = Column{
                .mainAxisAlignment = MainAxisAlignment::center,
                .children = {Text{.data = calendar::format(t.dayFormat, day),
                                  .style = {.fontSize = 11,
                                            .fontWeight = FontWeight::w600,
                                            .color = isToday ? p.today : (nonWorking ? p.muted : p.text)},
                                  .maxLines = 1},
                             Container{.alignment = Alignment::center(),
                                       .decoration = isToday ? std::optional(BoxDecoration{.color = p.today,
                                                                                           .shape = BoxShape::circle})
                                                             : std::nullopt,
                                       .width = 26,
                                       .height = 26,
                                       .child = Text{.data = calendar::format(t.dateFormat, day),
                                                     .style = {.fontSize = 14,
                                                               .fontWeight = FontWeight::w700,
                                                               .color = isToday ? p.onToday : p.text}}}}}}};
    if (keep) memo.keep(memo.dayHeaders, i, std::move(inputs), nullptr, header);
    top.push_back(std::move(header));
  }
  // The all-day row.
  for (std::size_t i = 0; i < days.size() && allDayRows > 0; ++i) {
    // The day's indices are moved out here, so later code must ask `list`, not `allDay[i]`. The
    // handlers share `list` and keep the appointments alive through it.
    auto list = std::make_shared<DayRef>(DayRef{allList, std::move(allDay[i])});
    const std::size_t count = list->indices.size();
    // When not all fit, one row is given up for the region: two appointments with two rows show
    // both, three show one bar and a region for the other two.
    std::size_t fit = count > static_cast<std::size_t>(allDayRows) ? allDayRows - 1 : count;
    Size bar{colW - 4, t.allDayRowHeight - 2};
    for (std::size_t k = 0; k < fit; ++k) {
      CalendarAppointmentDetails d{.date = days[i], .appointments = {list->at(k)}, .bounds = bar, .view = view};
      top.push_back(Positioned{.left = ruler + static_cast<double>(i) * colW + 2,
                               .top = headerH + 2 + static_cast<double>(k) * t.allDayRowHeight,
                               .width = bar.width,
                               .height = bar.height,
                               .child = interactive(s, list, k, days[i], tile(context, s, d, p))});
    }
    if (fit < count) {
      CalendarAppointmentDetails d{
          .date = days[i], .appointments = list->from(fit), .bounds = bar, .isMoreAppointmentRegion = true, .view = view};
      DateTime day = days[i];
      top.push_back(Positioned{
          .left = ruler + static_cast<double>(i) * colW + 2,
          .top = headerH + 2 + static_cast<double>(fit) * t.allDayRowHeight,
          .width = bar.width,
          .height = bar.height,
          .child = GestureDetector{.behavior = HitTestBehavior::opaque,
                                   .onTap =
                                       [self, day, list, fit] {
                                         // The hidden appointments are copied out when the tap
                                         // comes, not at build time.
                                         if (auto s = self.lock(); s && s->mounted())
                                           s->tapCell(day, list->from(fit), CalendarElement::moreAppointmentRegion);
                                       },
                                   .child = tile(context, s, d, p)}});
    }
  }
  top.push_back(Positioned{.left = 0,
                           .top = s.gridTop_ - 1,
                           .width = size.width,
                           .height = 1,
                           .child = Container{.color = p.border}});

  // The grid: interval lines, ruler labels, day columns with their tiles.
  std::vector<Widget> grid;
  // Rounded up so that a last, partial interval still gets its line: 8 to 18 in steps of 45
  // minutes is 13.3, so 14 slots.
  int slots = static_cast<int>(std::ceil((t.endHour - t.startHour) * 60.0 / std::max(1, t.timeIntervalMinutes)));
  // Labels and interval lines share `memo.ruler`, labels first. The counter has to advance for
  // reused and new pieces alike, or later pieces would look in the wrong slot.
  std::size_t rulerPiece = 0;
  for (int k = 0; k < slots; ++k) {
    double y = k * t.timeIntervalHeight;
    // A label is centred on its line, so the one for slot 0 would start 7 above the grid.
    if (k == 0 || t.timeFormat.empty()) continue;
    std::vector<std::int64_t> inputs{first.microsecondsSinceEpoch(), k};
    if (const Widget* kept = keep ? memo.reuse(memo.ruler, rulerPiece, inputs, allList, nullptr) : nullptr) {
      grid.push_back(*kept);
      ++rulerPiece;
      continue;
    }
    // Starting at 8 with steps of 30, slot 3 is 480 + 90 = 570, labelled 9:30.
    int minutes = t.startHour * 60 + k * t.timeIntervalMinutes;
    DateTime label = DateTime::local(first.year(), first.month(), first.day(), minutes / 60, minutes % 60);
    Widget text = Positioned{.left = 0, .top = y - 7, .width = ruler - 6, .height = 14,
                             .child = Text{.data = calendar::format(t.timeFormat, label),
                                           .style = {.fontSize = 10, .color = p.muted},
                                           .textAlign = TextAlign::right,
                                           .maxLines = 1}};
    if (keep) memo.keep(memo.ruler, rulerPiece, std::move(inputs), nullptr, text);
    ++rulerPiece;
    grid.push_back(std::move(text));
  }
  // Interval lines once across all days, under the (see-through) day columns.
  for (int k = 0; k < slots; ++k) {
    // The -1 stands where a label has its date, so a label left in this slot is not taken for a
    // line. Without a date, the lines also survive a move to another week.
    std::vector<std::int64_t> inputs{-1, k};
    if (const Widget* kept = keep ? memo.reuse(memo.ruler, rulerPiece, inputs, allList, nullptr) : nullptr) {
      grid.push_back(*kept);
      ++rulerPiece;
      continue;
    }
    Widget line = Positioned{.left = ruler, .top = k * t.timeIntervalHeight, .width = size.width - ruler, .height = 1,
                             .child = Container{.color = p.border}};
    if (keep) memo.keep(memo.ruler, rulerPiece, std::move(inputs), nullptr, line);
    ++rulerPiece;
    grid.push_back(std::move(line));
  }
  for (std::size_t i = 0; i < days.size(); ++i) {
    const DateTime day = days[i];
    const bool showNow =
        w.showCurrentTimeIndicator && day == today && now.hour() >= t.startHour && now.hour() < t.endHour;
    // The minute is one of the inputs, so today's column is rebuilt once the clock has moved on,
    // while the -1 of the other days leaves them reusable.
    const std::int64_t nowMinutes = showNow ? now.hour() * 60 + now.minute() : -1;
    std::vector<std::int64_t> inputs{day.microsecondsSinceEpoch(), nowMinutes};
    // Must come before `timed[i]` is moved from below. On a hit, the memo also points the kept
    // column's handlers at the current list.
    if (const Widget* kept = keep ? memo.reuse(memo.dayColumns, i, inputs, allList, &timed[i]) : nullptr) {
      grid.push_back(*kept);
      continue;
    }
    // Tiles and memo share this one object; that is how `reuse` can update the handlers of a
    // column without rebuilding it.
    auto live = std::make_shared<DayRef>(DayRef{allList, std::move(timed[i])});
    bool nonWorking = std::ranges::find(t.nonWorkingDays, day.weekday()) != t.nonWorkingDays.end();
    DayLayout laid = layOut(*live, day, t.maxColumns);
    std::vector<Widget> column;
    // Leaves a small gap beside the tiles: a column 103 wide has 100 to share, so two tiles are 49
    // wide and start at 1 and 51.
    double inner = colW - 3;
    for (const Placed& pl : laid.shown) {
      double top = (pl.from - t.startHour * 60) * perMinute;
      // Two less than the true height separates tiles that follow each other. At 0.8 per minute a
      // quarter of an hour would be 10 high, so the floor of 18 applies and the tile reaches below
      // its end time.
      double height = std::max(18.0, (pl.to - pl.from) * perMinute - 2);
      double width = inner / pl.columns;
      CalendarAppointmentDetails d{
          .date = day, .appointments = {live->at(pl.appointment)}, .bounds = {width - 1, height}, .view = view};
      column.push_back(Positioned{.left = 1 + pl.column * width,
                                  .top = top + 1,
                                  .width = width - 1,
                                  .height = height,
                                  .child = interactive(s, live, pl.appointment, day, tile(context, s, d, p))});
    }
    for (const DayLayout::More& more : laid.more) {
      double width = inner / more.columns;
      double top = (more.from - t.startHour * 60) * perMinute;
      double height = std::max(18.0, (more.to - more.from) * perMinute - 2);
      auto hidden = std::make_shared<DayRef>(DayRef{allList, {}});
      // `more.hidden` counts positions in the day's list, while a `DayRef` wants indices into the
      // full list, hence the lookup through `live`.
      for (std::size_t k : more.hidden) hidden->indices.push_back(live->indices[k]);
      CalendarAppointmentDetails d{.date = day,
                                   .appointments = hidden->from(0),
                                   .bounds = {width - 1, height},
                                   .isMoreAppointmentRegion = true,
                                   .view = view};
      column.push_back(Positioned{
          .left = 1 + more.column * width,
          .top = top + 1,
          .width = width - 1,
          .height = height,
          .child = GestureDetector{.behavior = HitTestBehavior::opaque,
                                   .onTap =
                                       [self, day, hidden] {
                                         if (auto s = self.lock(); s && s->mounted())
                                           s->tapCell(day, hidden->from(0), CalendarElement::moreAppointmentRegion);
                                       },
                                   .child = tile(context, s, d, p)}});
    }
    if (showNow) {
      double y = ((now.hour() - t.startHour) * 60 + now.minute()) * perMinute;
      column.push_back(Positioned{.left = 0, .top = y - 1, .width = colW, .height = 2,
                                  // Drawn over the tiles, yet only a mark: a press on it reaches the class under it.
                                  .child = IgnorePointer{.child = Semantics{.label = "Current time",
                                                                            .child = Container{.color = Color{0xFFE5484D}}}}});
    }
    // Uses `onTapUp` because the time is read from where the finger was. The settings are captured
    // by copy, as a kept column outlives the build that made it.
    Widget cell = GestureDetector{
        .behavior = HitTestBehavior::opaque,
        .onTapUp =
            [self, day, perMinute, t](const TapDetails& d) {
              auto s = self.lock();
              if (!s || !s->mounted()) return;
              int minutes = t.startHour * 60 + static_cast<int>(d.localPosition.dy / perMinute);
              // Integer division rounds down to an interval counted from midnight: a tap at 9:50
              // is 590, and with steps of 30 becomes 570, or 9:30.
              minutes = minutes / std::max(1, t.timeIntervalMinutes) * std::max(1, t.timeIntervalMinutes);
              s->tapCell(DateTime::local(day.year(), day.month(), day.day(), minutes / 60, minutes % 60), {},
                         CalendarElement::calendarCell);
            },
        .child = Container{.decoration = BoxDecoration{.color = nonWorking ? std::optional(p.nonWorking.withAlpha(0x99))
                                                                            : std::nullopt,
                                                       .border = Border{.left = BorderSide{p.border, 1}}},
                           .width = colW,
                           .height = gridH}};
    // The cell goes first so that it lies under the tiles and the time mark; put last, it would
    // cover them and take their taps.
    column.insert(column.begin(), Positioned::fill(cell));
    Widget dayColumn = Positioned{.left = ruler + static_cast<double>(i) * colW,
                                  .top = 0,
                                  .width = colW,
                                  .height = gridH,
                                  .child = Stack{.clipBehavior = Clip::none, .children = column}};
    // `live` is stored with the column so that the next build can compare its appointments.
    if (keep) memo.keep(memo.dayColumns, i, std::move(inputs), live, dayColumn);
    grid.push_back(std::move(dayColumn));
  }

  // Only the grid is inside the scroll view, so headers and all-day bars stay put. The height is
  // held at 0 or more in case they already fill the space.
  top.push_back(Positioned{
      .left = 0,
      .top = s.gridTop_,
      .width = size.width,
      .height = std::max(0.0, size.height - s.gridTop_),
      .child = SingleChildScrollView{.controller = s.grid_.get(),
                                     .child = SizedBox{.width = size.width,
                                                       .height = gridH,
                                                       .child = Stack{.clipBehavior = Clip::none, .children = grid}}}});
  std::string label = view == CalendarView::day ? "Day view " + calendar::format("EEE, d MMMM", first)
                                                : "Week view " + calendar::format("d MMM", first);
  return Semantics{.label = label,
                   .child = SizedBox{.width = size.width, .height = size.height, .child = Stack{.children = top}}};
}

}  // namespace plannora::ui
