// The schedule (agenda) view: from the display date's month on, a header per month and under it
// the days that have appointments, each with its appointments in order.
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
#include "platform/ui/text.h"

namespace plannora::ui {

// Builds the agenda as one flat list of items inside a scrolling ListView. The appointments are
// sorted once, as indices, and each month then deals them out to its days, so the days' lists come
// out in order without sorting again. tile() and interactive() draw the tiles and give them their
// gestures, with one DayRef per day behind the callbacks. The memo supplies the day spans, while
// the items themselves are built afresh each time.
Widget CalendarViews::schedule(BuildContext& context, CalendarState& s, const Appointments& allList,
                               const CalendarPalette& p, Size size) {
  const Calendar& w = s.widget();
  const ScheduleViewSettings& sv = w.scheduleViewSettings;
  const std::vector<CalendarAppointment>& all = *allList;
  const auto& spans = s.memo_->daySpans(allList);
  DateTime today = DateTime::now().dateOnly();
  // Starts at the first of the month even when the display date lies later in it: 17 March still
  // lists from 1 March.
  DateTime month = DateTime::local(s.displayDate_.year(), s.displayDate_.month(), 1);
  std::vector<std::size_t> sorted(all.size());
  for (std::size_t i = 0; i < sorted.size(); ++i) sorted[i] = i;
  // Sorted by start alone, with ties in list order; all-day appointments get no precedence here,
  // unlike in the month cells.
  std::ranges::stable_sort(sorted, [&](std::size_t x, std::size_t y) { return all[x].start.isBefore(all[y].start); });
  auto self = s.weakHandle(&s);
  std::vector<Widget> items;
  // A monthCount of zero or less still shows one month.
  for (int m = 0; m < std::max(1, sv.monthCount); ++m) {
    DateTime first = month.addMonths(m);
    ScheduleMonthHeaderDetails header{.date = first, .bounds = {0, 0, size.width, sv.monthHeaderHeight}};
    Widget head = sv.monthHeaderBuilder
                      ? sv.monthHeaderBuilder(context, header)
                      : Widget(Container{.alignment = Alignment::bottomLeft(),
                                         .padding = EdgeInsets::all(16),
                                         .color = p.nonWorking,
                                         .child = Text{.data = calendar::format("MMMM yyyy", first),
                                                       .style = {.fontSize = 20, .fontWeight = FontWeight::w700, .color = p.text}}});
    // The fixed box applies to a builder's header as well, so it has the same size as the bounds
    // the builder was told.
    items.push_back(SizedBox{.width = size.width, .height = sv.monthHeaderHeight, .child = head});
    int monthDays = DateTime::daysInMonth(first.year(), first.month());
    std::vector<std::vector<std::size_t>> perDay(static_cast<std::size_t>(monthDays));
    const std::int64_t firstDay = calendar::dayNumber(first);
    for (std::size_t a : sorted) {
      // Worked out per month, so an appointment that crosses a month's end is listed in both: 30
      // January to 2 February fills indices 29 and 30 of January, then 0 and 1 of February.
      auto span = calendar::coveredDays(spans[a], firstDay, monthDays);
      if (!span) continue;
      for (int i = span->first; i <= span->second; ++i) perDay[static_cast<std::size_t>(i)].push_back(a);
    }
    for (int index = 0; index < monthDays; ++index) {
      DateTime day = first.addDays(index);
      if (perDay[static_cast<std::size_t>(index)].empty()) continue;
      // The day's indices are moved out, which is fine as each day is visited once and its
      // emptiness was tested before.
      auto list = std::make_shared<DayRef>(DayRef{allList, std::move(perDay[static_cast<std::size_t>(index)])});
      bool isToday = day == today;
      std::vector<Widget> tiles;
      for (std::size_t k = 0; k < list->indices.size(); ++k) {
        // 72 is the date column's 64 plus the padding of 8 on the right, and 6 is the padding of 3
        // above and below: a width of 400 leaves 328, and each padded tile takes up
        // appointmentItemHeight.
        Size bounds{size.width - 72, sv.appointmentItemHeight - 6};
        CalendarAppointmentDetails d{.date = day, .appointments = {list->at(k)}, .bounds = bounds, .view = CalendarView::schedule};
        tiles.push_back(Padding{.padding = EdgeInsets{0, 3, 8, 3},
                                .child = SizedBox{.width = bounds.width,
                                                  .height = bounds.height,
                                                  .child = interactive(s, list, k, day, tile(context, s, d, p))}});
      }
      // The row has no fixed height and grows with its tiles; aligning to the start keeps the date
      // beside the first of them.
      items.push_back(Row{
          .crossAxisAlignment = CrossAxisAlignment::start,
          .children = {SizedBox{.width = 64,
                                .child = Padding{.padding = EdgeInsets{0, 6, 0, 6},
                                                 .child = Column{.children = {
                                                                     Text{.data = calendar::format("EEE", day),
                                                                          .style = {.fontSize = 11, .color = isToday ? p.today : p.muted}},
                                                                     Text{.data = std::to_string(day.day()),
                                                                          .style = {.fontSize = 18,
                                                                                    .fontWeight = FontWeight::w700,
                                                                                    .color = isToday ? p.today : p.text}}}}}},
                       Expanded{.child = Column{.crossAxisAlignment = CrossAxisAlignment::start, .children = tiles}}}});
    }
  }
  return Semantics{.label = "Schedule view",
                   .child = SizedBox{.width = size.width, .height = size.height, .child = ListView{.children = items}}};
}

}  // namespace plannora::ui
