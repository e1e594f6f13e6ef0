// The month view, and the pieces every view shares: colours, tiles, the tap and drag wrapper
// and the drag overlay.
#include <algorithm>
#include <map>
#include <string>

#include "platform/ui/calendar_dates.h"
#include "platform/ui/calendar_parts.h"
#include "platform/ui/calendar_view.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/page_pointer_area.h"
#include "platform/ui/paint_effects.h"
#include "platform/ui/semantics.h"
#include "platform/ui/stack.h"
#include "platform/ui/text.h"
#include "platform/ui/theme.h"

namespace plannora::ui {

// Turns the calendar's state and a shared appointment list into widgets. month() deals the list
// out to days, asks the memo for each header and cell by slot, and builds only those it does not
// get back. A new cell passes each shown appointment through tile() for its looks and
// interactive() for its gestures. The callbacks hold a weak handle to the state and a shared
// DayRef. The state's drag_ ties gestures to drawing: while it is set, interactive() fades the
// tile picked up, dragOverlay() draws the moving copy, and month() neither reuses nor keeps
// pieces.
CalendarPalette CalendarViews::palette(BuildContext& context, const Calendar& w) {
  bool dark = Theme::of(context).colorScheme.brightness == Brightness::dark;
  CalendarPalette p;
  if (dark) {
    // The selected colour is the today colour at alpha 0x33, 51/255 or 20 percent (0x1F, about 12
    // percent, in the light set), so it tints the cell instead of covering it.
    p = {.background = Color{0xFF151A23},
         .surface = Color{0xFF1E2530},
         .border = Color{0xFF2C3542},
         .text = Color{0xFFE8ECF2},
         .muted = Color{0xFF8592A6},
         .today = Color{0xFF4DB1FF},
         .onToday = Color{0xFF0B1220},
         .nonWorking = Color{0xFF1A2029},
         .selected = Color{0x334DB1FF}};
  } else {
    p = {.background = Colors::white,
         .surface = Colors::white,
         .border = Color{0xFFE3E8EF},
         .text = Color{0xFF1D2733},
         .muted = Color{0xFF7B8794},
         .today = Color{0xFF0093F4},
         .onToday = Colors::white,
         .nonWorking = Color{0xFFF6F8FB},
         .selected = Color{0x1F0093F4}};
  }
  // Each override replaces its own entry alone: a custom today colour leaves onToday and the
  // selected tint as the theme set them.
  if (w.backgroundColor) p.background = *w.backgroundColor;
  if (w.cellBorderColor) p.border = *w.cellBorderColor;
  if (w.todayHighlightColor) p.today = *w.todayHighlightColor;
  return p;
}

Widget CalendarViews::tile(BuildContext& context, CalendarState& s, const CalendarAppointmentDetails& d,
                           const CalendarPalette& p) {
  const Calendar& w = s.widget();
  // The builder comes before the "+N" check, so it is asked for those regions too and has to look
  // at isMoreAppointmentRegion itself.
  if (w.appointmentBuilder) return w.appointmentBuilder(context, d);
  if (d.isMoreAppointmentRegion) {
    // A count of 3 reads "+3 more" in the month view and "+3" in the others.
    std::string label = "+" + std::to_string(d.moreCount());
    if (d.view == CalendarView::month) label += " more";
    return Container{.padding = EdgeInsets::symmetric(4, 0),
                     .child = Text{.data = label,
                                   .style = {.fontSize = 10, .fontWeight = FontWeight::w600, .color = p.muted},
                                   .maxLines = 1}};
  }
  // front() needs at least one appointment. A "+N" region may carry none, when all it counts is
  // unlisted, but it has returned above.
  const CalendarAppointment& a = d.appointments.front();
  // The time line is added only from a height of 34 up; a lower bar shows the title alone, and the
  // hard clip below cuts whatever still does not fit.
  bool tall = d.bounds.height >= 34;
  std::vector<Widget> lines{Text{.data = a.title,
                                 .style = {.fontSize = 11, .fontWeight = FontWeight::w600, .color = Colors::white},
                                 .maxLines = 1,
                                 .overflow = TextOverflow::ellipsis}};
  if (tall && !a.isAllDay) {
    lines.push_back(Text{.data = calendar::clock(a.start) + " – " + calendar::clock(a.end),
                         .style = {.fontSize = 10, .color = Color{0xE6FFFFFF}},
                         .maxLines = 1});
  }
  return Container{.padding = EdgeInsets::symmetric(4, 2),
                   .decoration = BoxDecoration{.color = a.color, .borderRadius = BorderRadius::circular(4)},
                   .clipBehavior = Clip::hardEdge,
                   .child = Column{.mainAxisSize = MainAxisSize::min,
                                   .crossAxisAlignment = CrossAxisAlignment::start,
                                   .children = lines}};
}

// Runs where a tile is placed as it is, as in dragOverlay(); interactive() takes the parts apart
// instead. The face lies at the bottom with the controls over it in list order, and passthrough
// hands it the stack's own constraints, so it is sized as if it stood alone.
Widget CalendarTileWithControls::build(BuildContext&) const {
  std::vector<Widget> layers{face};
  layers.insert(layers.end(), controls.begin(), controls.end());
  return Stack{.fit = StackFit::passthrough, .children = std::move(layers)};
}

// `k` is a position in live->indices, not in the whole list. The callbacks capture `live` and `k`
// instead of the appointment, because CalendarMemo::reuse() can move `live` on to a newer list
// while this widget stays in place.
Widget CalendarViews::interactive(CalendarState& s, const LiveDay& live, std::size_t k, DateTime day, Widget tile) {
  // A tile with controls of its own: the face is the tile's tap area, the controls lie beside it.
  if (const auto* parts = tile.as<CalendarTileWithControls>()) {
    // The face goes through this method again as a plain tile and gets its gestures, label and
    // fading there. The controls stay outside its detector, so a tap on one is not also a tap
    // inside the tile.
    std::vector<Widget> layers{interactive(s, live, k, day, parts->face)};
    // Matched with sameAs() because the drag holds a copy of the appointment. One that covers
    // several days is therefore faded in each of its cells.
    const bool lifted = s.drag_ && s.drag_->original.sameAs(live->at(k));
    for (const Widget& control : parts->controls) {
      const auto* placed = control.as<Positioned>();
      // A control that is not Positioned is passed on unfaded. For the others the Opacity goes
      // inside, since Positioned has to remain the stack's direct child for its offsets to count.
      if (!lifted || !placed) {
        layers.push_back(control);
        continue;
      }
      // Faded with the face while the tile is picked up.
      Positioned faded = *placed;
      faded.child = Opacity{.opacity = 0.35, .child = placed->child};
      layers.push_back(faded);
    }
    return Stack{.fit = StackFit::passthrough, .children = std::move(layers)};
  }
  // A callback may run after the state is gone. The weak handle does not keep the state alive, and
  // each callback locks it and checks mounted() before use.
  auto self = s.weakHandle(&s);
  const CalendarAppointment& a = live->at(k);
  bool lifted = s.drag_ && s.drag_->original.sameAs(a);
  Widget shown = lifted ? Widget(Opacity{.opacity = 0.35, .child = tile}) : tile;
  // Opaque, so the whole area of the tile answers, including places where nothing is painted.
  GestureDetector detector{.behavior = HitTestBehavior::opaque,
                           .onTap =
                               [self, live, k, day] {
                                 if (auto s = self.lock(); s && s->mounted())
                                   s->tapCell(day, {live->at(k)}, CalendarElement::appointment);
                               },
                           .child = shown};
  // The three long-press handlers drive startDrag(), moveDrag() and endDrag() in that order.
  // Positions are passed on as global ones, which is how CalendarState::Drag stores them.
  if (s.widget().allowDragAndDrop) {
    detector.onLongPressStart = [self, live, k](const TapDetails& d) {
      if (auto s = self.lock(); s && s->mounted()) s->startDrag(live->at(k), d.globalPosition);
    };
    detector.onLongPressMoveUpdate = [self](const DragUpdateDetails& d) {
      if (auto s = self.lock(); s && s->mounted()) s->moveDrag(d.globalPosition);
    };
    detector.onLongPressEnd = [self] {
      if (auto s = self.lock(); s && s->mounted()) s->endDrag();
    };
  }
  // Without drag and drop the tile claims no finger moves, so a swipe that begins on it can still
  // scroll the page.
  if (!s.widget().allowDragAndDrop) return Semantics{.label = a.title, .role = SemanticsRole::button, .child = detector};
  // A finger on a tile may pick it up: the page leaves its moves to the calendar.
  return Semantics{.label = a.title,
                   .role = SemanticsRole::button,
                   .child = PagePointerArea{.touchAction = "none", .child = detector}};
}

// Call this only while drag_ is set; it is dereferenced at once. `size` has to be the size of the
// area that `context` stands for, as the clamps below work in that area's coordinates.
Widget CalendarViews::dragOverlay(BuildContext& context, CalendarState& s, const CalendarPalette& p, Size size) {
  const CalendarState::Drag& d = *s.drag_;
  const Calendar& w = s.widget();
  Rect box = context.globalRect();
  // The finger is stored in global coordinates and the layers are placed in local ones: a finger
  // at 250 over a box that starts at 40 gives x = 210.
  double x = d.finger.dx - box.left, y = d.finger.dy - box.top;
  bool grid = s.view_ == CalendarView::day || s.view_ == CalendarView::week;
  // At least 1, so that an empty list of visible dates does not divide by zero.
  double columns = std::max<double>(1, static_cast<double>(s.visibleDates_.size()));
  // In the grid, a width of 760 with a ruler of 60 and 7 columns gives 100 - 4 = 96. The other
  // views use a seventh of the full width, less the same 4.
  double width = grid ? (size.width - w.timeSlotViewSettings.timeRulerWidth) / columns - 4 : size.width / 7 - 4;
  double height = w.monthViewSettings.appointmentHeight;
  if (grid && !d.original.isAllDay) {
    const TimeSlotViewSettings& t = w.timeSlotViewSettings;
    double minutes = std::chrono::duration<double, std::ratio<60>>(d.original.end.difference(d.original.start)).count();
    // The height follows the duration: 90 minutes in slots of 30 minutes and height 40 gives 120.
    // Five hours would give 400 and is held to 160, and very short ones are raised to 20 so they
    // can still be seen.
    height = std::clamp(minutes / t.timeIntervalMinutes * t.timeIntervalHeight, 20.0, 160.0);
  }
  // The copy keeps the original's length and takes the drop time: 9:00 to 10:30 dragged to 14:00
  // becomes 14:00 to 15:30, which is what the tile's time line then shows.
  CalendarAppointment moving = d.original;
  moving.end = d.start.add(d.original.end.difference(d.original.start));
  moving.start = d.start;
  CalendarAppointmentDetails details{
      .date = d.start.dateOnly(), .appointments = {moving}, .bounds = {width, height}, .view = s.view_};
  // The tile is centred on the finger and starts 10 above it, held inside the area: with a width
  // of 96 in 300, x = 20 gives left 0 and x = 290 gives 204. The inner max matters when the tile
  // is larger than the area, because std::clamp must not get an upper bound below its lower one.
  std::vector<Widget> layers{Positioned{
      .left = std::clamp(x - width / 2, 0.0, std::max(0.0, size.width - width)),
      .top = std::clamp(y - 10, 0.0, std::max(0.0, size.height - height)),
      .width = width,
      .height = height,
      .child = Opacity{.opacity = 0.9,
                       .child = Container{.decoration = BoxDecoration{.borderRadius = BorderRadius::circular(4),
                                                                      .boxShadow = {BoxShadow{.color = Color{0x40000000},
                                                                                              .offset = {0, 2},
                                                                                              .blurRadius = 6}}},
                                          .child = tile(context, s, details, p)}}}};
  // An all-day appointment has no row in the time grid, so it gets no time label.
  if (grid && w.dragAndDropSettings.showTimeIndicator && !d.original.isAllDay) {
    const TimeSlotViewSettings& t = w.timeSlotViewSettings;
    // Goes from a place in the scrolled grid to one in the calendar: a grid top of 60, a row
    // offset of 400 and a scroll of 300 give 160. The label is 18 high, so its top is 9 less, 151,
    // and it is kept between the grid's top and the bottom edge.
    double row = s.gridTop_ + calendar::gridOffsetFor(d.start, t) - s.timeGridOffset();
    layers.push_back(Positioned{
        .left = 0,
        .top = std::clamp(row - 9, s.gridTop_, std::max(s.gridTop_, size.height - 18)),
        .width = t.timeRulerWidth + 8,
        .height = 18,
        .child = Semantics{.label = "Drop time",
                           .child = Container{.alignment = Alignment::center(),
                                              .decoration = BoxDecoration{.color = p.today,
                                                                          .borderRadius = BorderRadius::circular(9)},
                                              .child = Text{.data = calendar::format(w.dragAndDropSettings.indicatorTimeFormat, d.start),
                                                            .style = {.fontSize = 10,
                                                                      .fontWeight = FontWeight::w700,
                                                                      .color = p.onToday},
                                                            .maxLines = 1}}}});
  }
  // The overlay lies right under the finger, so it must let pointers through to what is below.
  // Clip::none lets the shadow run past the edge.
  return IgnorePointer{.child = Stack{.clipBehavior = Clip::none, .children = layers}};
}

namespace {

// The appointments of each visible day (as indices into `all`), all-day and longer ones first,
// then by start.
std::vector<std::vector<std::size_t>> byDay(const std::vector<CalendarAppointment>& all,
                                            const std::vector<std::pair<std::int64_t, std::int64_t>>& spans,
                                            const std::vector<DateTime>& days) {
  std::vector<std::vector<std::size_t>> out(days.size());
  // Has to come before days.front(), which is not allowed on an empty vector.
  if (days.empty()) return out;
  // Places are counted from the first day's number, so `days` must be consecutive dates for out[i]
  // to belong to days[i].
  const std::int64_t first = calendar::dayNumber(days.front());
  for (std::size_t a = 0; a < all.size(); ++a) {
    auto span = calendar::coveredDays(spans[a], first, static_cast<int>(days.size()));
    if (!span) continue;
    // The span is inclusive at both ends: an appointment over three visible days goes into three
    // lists.
    for (int i = span->first; i <= span->second; ++i) out[static_cast<std::size_t>(i)].push_back(a);
  }
  for (auto& list : out) {
    // Those that began on an earlier day come ahead of the day's own, as their start is earlier.
    // Equal starts keep the order of `all`, so an unchanged list gives the same order in the next
    // frame and the memo can match it.
    std::ranges::stable_sort(list, [&](std::size_t x, std::size_t y) {
      if (all[x].isAllDay != all[y].isAllDay) return all[x].isAllDay;
      return all[x].start.isBefore(all[y].start);
    });
  }
  return out;
}

}  // namespace

Widget CalendarViews::month(BuildContext& context, CalendarState& s, const Appointments& allList,
                            const CalendarPalette& p, Size size) {
  const Calendar& w = s.widget();
  const MonthViewSettings& m = w.monthViewSettings;
  const std::vector<CalendarAppointment>& all = *allList;
  const std::vector<DateTime>& days = s.visibleDates_;
  // The inputs compared below leave out size, colours and settings. CalendarMemo::setLook() covers
  // those by dropping every piece when they change, so it has to be up to date before pieces are
  // reused here.
  CalendarMemo& memo = *s.memo_;
  // Pieces are kept only when the calendar draws them itself and nothing is being dragged (a
  // builder's tile may show more of an appointment than the calendar can compare).
  const bool keep = !w.appointmentBuilder && !s.drag_;
  double headerH = w.viewHeaderHeight;
  // The height is shared among six rows whatever the month: 624 with a header of 24 gives cells of
  // 100. The max keeps a calendar lower than its header from getting negative cells.
  double cellW = size.width / 7, cellH = std::max(0.0, (size.height - headerH) / 6);
  DateTime today = DateTime::now().dateOnly();
  int shownMonth = s.displayDate_.month();
  auto perDay = byDay(all, memo.daySpans(allList), days);
  auto self = s.weakHandle(&s);

  std::vector<Widget> layers;
  layers.reserve(days.size() + 7);
  for (int c = 0; c < 7 && c < static_cast<int>(days.size()); ++c) {
    // A header's text depends on its date and the day format, and the format is part of the memo's
    // look, so the date is the one input needed.
    std::vector<std::int64_t> inputs{days[c].microsecondsSinceEpoch()};
    if (const Widget* kept = keep ? memo.reuse(memo.monthHeaders, c, inputs, allList, nullptr) : nullptr) {
      layers.push_back(*kept);
      continue;
    }
    Widget header = Positioned{
        .left = c * cellW,
        .top = 0,
        .width = cellW,
        .height = headerH,
        .child = Container{.alignment = Alignment::center(),
                           .child = Text{.data = calendar::format(m.dayFormat, days[c]),
                                         .style = {.fontSize = 12, .fontWeight = FontWeight::w600, .color = p.muted},
                                         .maxLines = 1}}};
    if (keep) memo.keep(memo.monthHeaders, c, std::move(inputs), nullptr, header);
    layers.push_back(header);
  }
  for (std::size_t i = 0; i < days.size(); ++i) {
    const DateTime& day = days[i];
    // Days run row by row: index 16 is row 2, column 2.
    int row = static_cast<int>(i / 7), col = static_cast<int>(i % 7);
    bool inMonth = day.month() == shownMonth;
    bool isToday = day == today;
    bool isSelected = s.selectedDate_ && calendar::sameDay(*s.selectedDate_, day);
    // Asked for every day on every build, kept cells included, because the count is one of the
    // inputs: when it changes, the cell is built again.
    const std::size_t unlisted = w.unlistedAppointments ? w.unlistedAppointments(day) : 0;
    std::vector<std::int64_t> inputs{day.microsecondsSinceEpoch(), inMonth, isToday, isSelected,
                                     static_cast<std::int64_t>(unlisted)};
    if (const Widget* kept = keep ? memo.reuse(memo.monthCells, i, inputs, allList, &perDay[i]) : nullptr) {
      layers.push_back(*kept);
      continue;
    }
    // perDay[i] may be moved from only here, after reuse() has compared it. The cell's callbacks
    // and the memo share this one DayRef, which is how a later reuse() reaches the callbacks.
    auto live = std::make_shared<DayRef>(DayRef{allList, std::move(perDay[i])});
    const std::size_t count = live->indices.size();
    std::vector<Widget> face;   // the day's number, and its dots when it shows dots
    std::vector<Widget> lines;  // what lies over the face: its tiles and its "+N more"
    Color numberColour = isToday ? p.onToday : (inMonth ? p.text : p.muted);
    // Shared by the number's container and the padding above the tiles further down, so the two
    // stay in step.
    constexpr double kNumberTop = 3, kNumberSize = 22, kNumberBottom = 2;
    face.push_back(Container{
        .alignment = Alignment::center(),
        .decoration = isToday ? std::optional(BoxDecoration{.color = p.today, .shape = BoxShape::circle}) : std::nullopt,
        .width = kNumberSize,
        .height = kNumberSize,
        .margin = EdgeInsets{.top = kNumberTop, .bottom = kNumberBottom},
        .child = Text{.data = std::to_string(day.day()),
                      .style = {.fontSize = 12, .fontWeight = isToday ? FontWeight::w700 : FontWeight::w500, .color = numberColour}}});
    bool showTiles = (inMonth || m.showTrailingAndLeadingDates) && m.appointmentDisplayMode != MonthAppointmentDisplayMode::none;
    if (showTiles && m.appointmentDisplayMode == MonthAppointmentDisplayMode::indicator && count > 0) {
      std::vector<Widget> dots;
      // At most four dots, in the order byDay() gave, so all-day appointments get theirs first.
      for (std::size_t k = 0; k < count && k < 4; ++k)
        dots.push_back(Container{.decoration = BoxDecoration{.color = live->at(k).color, .shape = BoxShape::circle},
                                 .width = 6,
                                 .height = 6,
                                 .margin = EdgeInsets::symmetric(1, 0)});
      face.push_back(Row{.mainAxisAlignment = MainAxisAlignment::center, .children = dots});
    } else if (showTiles) {
      // The max comes before the cast, as a negative setting would turn into a huge unsigned
      // number. With 5 appointments and a setting of 3, three bars are drawn and the rest start at
      // index 3.
      std::size_t shown = std::min<std::size_t>(count, static_cast<std::size_t>(std::max(0, m.appointmentDisplayCount)));
      Size bar{cellW - 4, m.appointmentHeight};
      for (std::size_t k = 0; k < shown; ++k) {
        CalendarAppointmentDetails d{.date = day, .appointments = {live->at(k)}, .bounds = bar, .view = CalendarView::month};
        // The 2 on either side and the bar's cellW - 4 add up to the cell's width.
        lines.push_back(Padding{.padding = EdgeInsets{2, 0, 2, 2},
                                .child = SizedBox{.width = bar.width,
                                                  .height = bar.height,
                                                  .child = interactive(s, live, k, day, tile(context, s, d, p))}});
      }
      // Unlisted appointments alone are enough for this region. With 5 listed, 3 shown and 4
      // unlisted it carries 2 appointments and an unlistedCount of 4; a tap hands over just those
      // 2.
      if (count > shown || unlisted > 0) {
        CalendarAppointmentDetails d{.date = day,
                                     .appointments = live->from(shown),
                                     .bounds = bar,
                                     .isMoreAppointmentRegion = true,
                                     .view = CalendarView::month,
                                     .unlistedCount = unlisted};
        lines.push_back(GestureDetector{
            .behavior = HitTestBehavior::opaque,
            .onTap =
                [self, day, live, shown] {
                  if (auto s = self.lock(); s && s->mounted())
                    s->tapCell(day, live->from(shown), CalendarElement::moreAppointmentRegion);
                },
            .child = SizedBox{.width = bar.width, .height = bar.height, .child = tile(context, s, d, p)}});
      }
    }
    bool nonWorking = std::ranges::find(w.timeSlotViewSettings.nonWorkingDays, day.weekday()) !=
                      w.timeSlotViewSettings.nonWorkingDays.end();
    // Selection wins over the other fills; days outside the month share the colour of non-working
    // days.
    Color fill = isSelected ? p.selected : (nonWorking || !inMonth ? p.nonWorking : p.background);
    // The last column draws no line at the calendar's right edge. The width is used again below,
    // so that the tiles are centred like the face.
    const BorderSide rightSide = col < 6 ? BorderSide{p.border, 1} : BorderSide::noSide();
    // The day's face is a control of its own, so the keyboard opens the day as a finger does; the
    // tiles lie over it as controls beside it, not inside it, and a tap between them still lands
    // on the face (what lies over it takes no taps of its own there).
    std::vector<Widget> faceAndTiles{Semantics{
        .label = calendar::format("EEEE, d MMMM y", day),
        .role = SemanticsRole::button,
        .child = GestureDetector{
            .behavior = HitTestBehavior::opaque,
            .onTap =
                [self, day, live] {
                  if (auto s = self.lock(); s && s->mounted()) s->tapCell(day, live->from(0), CalendarElement::calendarCell);
                },
            .child = Container{.decoration = BoxDecoration{.color = fill,
                                                           .border = Border{.top = BorderSide{p.border, 1}, .right = rightSide}},
                               .child = Column{.mainAxisSize = MainAxisSize::max,
                                               .crossAxisAlignment = CrossAxisAlignment::center,
                                               .children = std::move(face)}}}}};
    // The tiles start right below the number: 1 for the top border, then 3 + 22 + 2, makes 28.
    if (!lines.empty())
      faceAndTiles.push_back(Positioned::fill(Padding{
          .padding = EdgeInsets{.top = 1 + kNumberTop + kNumberSize + kNumberBottom, .right = rightSide.width},
          .child = Column{.mainAxisSize = MainAxisSize::max, .crossAxisAlignment = CrossAxisAlignment::center, .children = lines}}));
    Widget cell = Positioned{.left = col * cellW,
                             .top = headerH + row * cellH,
                             .width = cellW,
                             .height = cellH,
                             .child = Stack{.fit = StackFit::expand, .children = std::move(faceAndTiles)}};
    // `live` is kept with the cell so that the next frame can compare its appointments and move it
    // on to the new list.
    if (keep) memo.keep(memo.monthCells, i, std::move(inputs), live, cell);
    layers.push_back(std::move(cell));
  }
  return Semantics{.label = "Month view " + calendar::format("MMMM yyyy", s.displayDate_),
                   .child = SizedBox{.width = size.width, .height = size.height, .child = Stack{.children = layers}}};
}

}  // namespace plannora::ui
