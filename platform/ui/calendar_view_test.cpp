// The calendar widget: month cells and their overflow, navigation and the visible dates it
// reports, drag and drop with snapping, the drag time indicator and the time grid's scroll.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "platform/ui/calendar_view.h"
#include "platform/ui/html_renderer.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/semantics.h"
#include "platform/ui/stack.h"
#include "platform/ui/testing/widget_tester.h"
#include "platform/ui/testing/markup_queries.h"
#include "platform/ui/text.h"

namespace plannora::ui {
namespace calendar_view_test {
namespace {

// The hour and minute default to zero, so at(2025, 3, 12) is local midnight. Visible dates and the
// dates reported for month cells are compared in that form, while appointments pass a time as
// well.
DateTime at(int y, int m, int d, int h = 0, int min = 0) { return DateTime::local(y, m, d, h, min); }

// Colour is fixed and `source` stays empty, so two appointments made with the same arguments are
// sameAs each other. Tests that need to follow an entry through a change set `source` themselves
// afterwards.
CalendarAppointment appointment(std::string title, DateTime start, DateTime end, bool allDay = false) {
  return {.title = std::move(title), .start = start, .end = end, .color = Color{0xFF3366CC}, .isAllDay = allDay};
}

// A calendar filling a 350 x 700 box.
Widget boxed(Calendar calendar) { return SizedBox{.width = 350, .height = 700, .child = std::move(calendar)}; }

// Plays a whole pick-up, move and drop with one pointer. Each event is followed by a pump, so the
// calendar handles it in a frame of its own before the next arrives. The move goes through the
// midpoint first, so the drag sees an intermediate position as well as the final one.
void longPressDrag(WidgetTester& tester, Offset from, Offset to, Duration holdAtEnd = Duration::zero()) {
  tester.sendPointer({PointerEvent::Kind::down, 3, from});
  // The finger has to rest until the long press is recognised. Moving away earlier would be taken
  // as a scroll and nothing would be picked up.
  tester.pump(std::chrono::milliseconds(600));
  Offset middle{(from.dx + to.dx) / 2, (from.dy + to.dy) / 2};
  tester.sendPointer({PointerEvent::Kind::move, 3, middle});
  tester.pump();
  tester.sendPointer({PointerEvent::Kind::move, 3, to});
  tester.pump();
  // The hold comes while the pointer is still down, because lifting it ends the drag. This is what
  // lets a test wait out `autoNavigateDelay` at an edge.
  if (holdAtEnd > Duration::zero()) tester.pump(holdAtEnd);
  tester.sendPointer({PointerEvent::Kind::up, 3, to});
  tester.pump();
}

// The control whose tag holds `marker` lies in no other control or tap area of `html`.
void expectInNoOtherControl(const std::string& html, const std::string& marker) {
  // The list is taken to end with the marker's own tag, which is dropped so that a control is not
  // counted as its own holder. An empty list leaves nothing to check, so callers first confirm
  // through tagOf that the marker is in the markup.
  std::vector<std::string> holders = tagsAround(html, marker);
  if (!holders.empty()) holders.pop_back();  // its own tag
  for (const std::string& holder : holders) {
    // Two marks are looked for because a surrounding element can react to taps without having the
    // button role.
    EXPECT_EQ(holder.find("role=\"button\""), std::string::npos) << marker << " lies inside " << holder;
    EXPECT_EQ(holder.find("data-tap"), std::string::npos) << marker << " lies in a tap area: " << holder;
  }
}

// Five appointments on one day against the default `appointmentDisplayCount` of 3: the first three
// get tiles and 5 - 3 = 2 go into the region. The sixth, on another day, shows that the limit is
// counted per day.
TEST(CalendarMonthView, ShowsThreeAppointmentsAndCountsTheRest) {
  std::vector<CalendarAppointment> list;
  // The hours run back to back from 8:00 (i = 0) to 12:00 (i = 4), so list order and start order
  // agree on which three come first.
  for (int i = 0; i < 5; ++i)
    list.push_back(appointment("Busy " + std::to_string(i), at(2025, 3, 12, 8 + i), at(2025, 3, 12, 9 + i)));
  list.push_back(appointment("Quiet", at(2025, 3, 14, 10), at(2025, 3, 14, 11)));
  std::vector<CalendarTapDetails> taps;
  // The constructor takes its vector by value, so the source holds a copy and `list` stays usable
  // for the removals below.
  CalendarDataSource source(list);
  WidgetTester tester;
  tester.pumpWidget(boxed(Calendar{.view = CalendarView::month,
                                   .dataSource = &source,
                                   .initialDisplayDate = at(2025, 3, 12),
                                   .firstDayOfWeek = 1,
                                   .onTap = [&](const CalendarTapDetails& d) { taps.push_back(d); }}));
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(tester.any(find::text("Busy " + std::to_string(i))));
  EXPECT_FALSE(tester.any(find::text("Busy 3")));
  EXPECT_FALSE(tester.any(find::text("Busy 4")));
  EXPECT_TRUE(tester.any(find::text("Quiet")));
  ASSERT_TRUE(tester.any(find::text("+2 more")));

  tester.tap(find::text("+2 more"));
  ASSERT_EQ(taps.size(), 1u);
  EXPECT_EQ(taps[0].targetElement, CalendarElement::moreAppointmentRegion);
  // The tap hands out just the hidden appointments, Busy 3 and Busy 4, not the whole day.
  ASSERT_EQ(taps[0].appointments.size(), 2u);
  EXPECT_EQ(taps[0].appointments[0].title, "Busy 3");
  // The date is the cell's day at midnight, although the first hidden appointment starts at 11:00.
  EXPECT_EQ(taps[0].date, at(2025, 3, 12));

  // A change in the source redraws the cell: with three left, no overflow.
  source.remove(list[4]);
  // Entries are found by sameAs rather than by address, so elements of `list` identify the
  // source's own copies. Both removals are made before one pump, and the three that remain just
  // meet the limit.
  source.remove(list[3]);
  tester.pump();
  EXPECT_FALSE(tester.any(find::text("+2 more")));
  EXPECT_FALSE(tester.any(find::textContaining("more")));
}

// A day the data source could not list (too full to load) still says it is full: its cell
// counts those appointments in its "+N more", with none listed or beside the listed ones.
TEST(CalendarMonthView, CountsAppointmentsTheSourceCouldNotList) {
  // `label` doubles as the switch between the two outcomes: a null pointer means that no region
  // may appear anywhere in the month.
  struct Case {
    const char* note;
    int listed;  // appointments of the day in the source
    std::size_t unlisted;
    const char* label;  // the day's "+N more", or none
  };
  // N is what does not fit plus what is unlisted. With 4 listed and 10 unlisted, three are shown,
  // one is hidden, and 1 + 10 gives 11. With none listed the whole 2500 comes from the callback,
  // and the region has to appear although there is no tile.
  const Case cases[] = {
      {"nothing listed", 0, 2500, "+2500 more"},
      {"listed ones shown first", 4, 10, "+11 more"},
      {"nothing unlisted", 2, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    std::vector<CalendarAppointment> list;
    for (int i = 0; i < c.listed; ++i)
      list.push_back(appointment("Busy " + std::to_string(i), at(2025, 3, 12, 8 + i), at(2025, 3, 12, 9 + i)));
    std::vector<CalendarTapDetails> taps;
    CalendarDataSource source(list);
    WidgetTester tester;
    tester.pumpWidget(boxed(Calendar{.view = CalendarView::month,
                                     .dataSource = &source,
                                     .initialDisplayDate = at(2025, 3, 12),
                                     .firstDayOfWeek = 1,
                                     .unlistedAppointments = [&](const DateTime& day) -> std::size_t {
                                       // The calendar asks about each day it draws, so the answer
                                       // has to depend on the day. Returning the count for every
                                       // day would put a region in other cells and break the check
                                       // for a single one below.
                                       return day == at(2025, 3, 12) ? c.unlisted : 0;
                                     },
                                     .onTap = [&](const CalendarTapDetails& d) { taps.push_back(d); }}));
    // The remaining checks build their finders from `label`, which must not be null there, so this
    // case ends here.
    if (!c.label) {
      EXPECT_FALSE(tester.any(find::textContaining("more")));
      continue;
    }
    ASSERT_TRUE(tester.any(find::text(c.label)));
    // The month view draws 42 cells. A count of one shows that days without unlisted appointments
    // did not gain a region.
    EXPECT_EQ(tester.findAll(find::textContaining("more")).size(), 1u) << "only that day";
    tester.tap(find::text(c.label));
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0].targetElement, CalendarElement::moreAppointmentRegion);
    EXPECT_EQ(taps[0].date, at(2025, 3, 12));
  }
}

TEST(CalendarMonthView, TheBuilderDrawsTilesAndTheOverflow) {
  WidgetTester tester;
  std::vector<CalendarAppointment> list;
  // Starts at 8:00, 9:00, 10:00 and 11:00. With the default limit of three, the 11:00 one is
  // hidden, which is why the tile for 10:00 is expected and the one for 11:00 is not.
  for (int i = 0; i < 4; ++i) list.push_back(appointment("x", at(2025, 3, 3, 8 + i), at(2025, 3, 3, 9 + i)));
  tester.pumpWidget(boxed(Calendar{
      .view = CalendarView::month,
      .appointments = list,
      .initialDisplayDate = at(2025, 3, 3),
      .appointmentBuilder = [](BuildContext&, const CalendarAppointmentDetails& d) -> Widget {
        // One builder serves both tiles and regions, so the flag is tested first. A region's list
        // can be empty when a day has only unlisted appointments, and front() on an empty vector
        // is undefined. Here nothing is unlisted, so the list size equals moreCount().
        if (d.isMoreAppointmentRegion) return Text{.data = "hidden " + std::to_string(d.appointments.size())};
        // In an ISO 8601 text such as 2025-03-03T08:00 the date and the T take positions 0 to 10,
        // so five characters from position 11 are the hour and minute.
        return Text{.data = "tile " + d.appointments.front().start.toIso8601String().substr(11, 5)};
      }}));
  EXPECT_TRUE(tester.any(find::text("tile 08:00")));
  EXPECT_TRUE(tester.any(find::text("tile 10:00")));
  EXPECT_FALSE(tester.any(find::text("tile 11:00")));
  EXPECT_TRUE(tester.any(find::text("hidden 1")));
}

// A day of the month is a control the keyboard reaches and opens, whether or not tiles lie in
// it; its tiles are controls beside it, not inside it; a tap on the day's empty space still
// opens the day, one on a tile its appointment.
TEST(CalendarMonthView, EachDayIsAControlBesideItsTiles) {
  std::vector<CalendarTapDetails> taps;
  WidgetTester tester;
  tester.pumpWidget(boxed(Calendar{.view = CalendarView::month,
                                   .appointments = {appointment("Lab report", at(2025, 3, 12, 9), at(2025, 3, 12, 10))},
                                   .initialDisplayDate = at(2025, 3, 12),
                                   .firstDayOfWeek = 1,
                                   .onTap = [&](const CalendarTapDetails& d) { taps.push_back(d); }}));
  tester.pump();
  // Roles, labels and tab stops are checked in the rendered HTML, because that is what the
  // keyboard and assistive technology work from.
  const std::string html = HtmlRenderer{}.render(*tester.binding().rootRender(), {350, 700});
  // The 12th holds the tile and the 13th is empty, so both kinds of day have to come out as
  // focusable buttons.
  for (const char* day : {"Wednesday, 12 March 2025", "Thursday, 13 March 2025"}) {
    SCOPED_TRACE(day);
    const std::string face = tagOf(html, std::string("aria-label=\"") + day + "\"");
    EXPECT_NE(face.find("role=\"button\""), std::string::npos) << html;
    EXPECT_NE(face.find("tabindex=\"0\""), std::string::npos) << face;
  }
  const std::string tile = tagOf(html, "aria-label=\"Lab report\"");
  EXPECT_NE(tile.find("role=\"button\""), std::string::npos) << html;
  expectInNoOtherControl(html, "aria-label=\"Lab report\"");

  struct Case {
    const char* note;
    std::function<Offset()> where;
    CalendarElement target;
  };
  // A cell is (700 - 48) / 6, about 108.7 units high. A point 12 below its top falls on the
  // number, and one 6 above its bottom lies well under the single tile, which is 16 high by
  // default. Changing the box, the header height or the tile height moves these targets.
  const Rect face = tester.getRect(find::bySemanticsLabel("Wednesday, 12 March 2025"));
  const Rect onTile = tester.getRect(find::text("Lab report"));
  const Case cases[] = {
      {"the tile", [&] { return onTile.center(); }, CalendarElement::appointment},
      {"the day's number", [&] { return Offset{face.center().dx, face.top + 12}; }, CalendarElement::calendarCell},
      {"the empty space under the tile", [&] { return Offset{face.center().dx, face.bottom() - 6}; },
       CalendarElement::calendarCell},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    // Emptied for each case, so the size check below counts this tap alone and would catch one tap
    // being reported by both the tile and the day.
    taps.clear();
    tester.tapAt(c.where());
    tester.pump();
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0].targetElement, c.target);
    // All three targets report midnight of the day, the tile too, although its appointment starts
    // at 9:00.
    EXPECT_EQ(taps[0].date, at(2025, 3, 12));
  }

  // Shown as dots, the appointments are part of the day's face: a tap on a dot opens the day.
  taps.clear();
  tester.pumpWidget(boxed(Calendar{.view = CalendarView::month,
                                   .appointments = {appointment("Lab report", at(2025, 3, 12, 9), at(2025, 3, 12, 10))},
                                   .initialDisplayDate = at(2025, 3, 12),
                                   .firstDayOfWeek = 1,
                                   .monthViewSettings = {.appointmentDisplayMode = MonthAppointmentDisplayMode::indicator},
                                   .onTap = [&](const CalendarTapDetails& d) { taps.push_back(d); }}));
  // Measured again because the calendar was pumped with another display mode, so the earlier
  // rectangles no longer apply.
  const Rect dotted = tester.getRect(find::bySemanticsLabel("Wednesday, 12 March 2025"));
  tester.tapAt({dotted.center().dx, dotted.top + 31});  // the border, the number (27 high), half a dot
  tester.pump();
  ASSERT_EQ(taps.size(), 1u);
  EXPECT_EQ(taps[0].targetElement, CalendarElement::calendarCell);
}

// A tile carrying a control of its own: the tile opens its appointment, the control does its own
// thing, and each is a control the keyboard reaches, neither inside the other.
TEST(CalendarTiles, AControlOfATileLiesBesideTheTilesTapAreaNotInsideIt) {
  // Both settings are run because with dragging on, the tile also answers a long press. The tile
  // and its control have to stay separate either way.
  for (const bool drag : {false, true}) {
    SCOPED_TRACE(drag ? "drag and drop on" : "drag and drop off");
    WidgetTester tester({350, 700});
    int ticks = 0;
    std::vector<std::string> opened;
    tester.pumpWidget(Calendar{
        .view = CalendarView::day,
        .appointments = {appointment("Lab report", at(2025, 3, 12, 9), at(2025, 3, 12, 10))},
        .initialDisplayDate = at(2025, 3, 12, 8, 30),
        .allowDragAndDrop = drag,
        .appointmentBuilder = [&ticks](BuildContext&, const CalendarAppointmentDetails& d) -> Widget {
          // The builder returns the face and the control apart, so the calendar can lay the
          // control beside the tile's tap area. The face ends in an empty box 24 wide, which
          // leaves room for the control, 20 wide and pinned to the top right corner.
          return CalendarTileWithControls{
              .face = Row{.children = {Expanded{.child = Text{.data = d.appointments.front().title}}, SizedBox{.width = 24}}},
              .controls = {Positioned{.top = 0, .right = 0,
                                      .child = Semantics{.label = "Tick", .role = SemanticsRole::checkbox, .checked = false,
                                                         .child = GestureDetector{.behavior = HitTestBehavior::opaque,
                                                                                  .onTap = [&ticks] { ++ticks; },
                                                                                  .child = SizedBox{.width = 20, .height = 20}}}}}};
        },
        .onTap = [&](const CalendarTapDetails& d) {
          // Other targets are ignored, so `opened` records taps that reached the appointment
          // itself.
          if (d.targetElement == CalendarElement::appointment) opened.push_back(d.appointments.front().title);
        }});
    tester.pump();
    const std::string html = HtmlRenderer{}.render(*tester.binding().rootRender(), {350, 700});
    const std::string tile = tagOf(html, "aria-label=\"Lab report\"");
    EXPECT_NE(tile.find("role=\"button\""), std::string::npos) << html;
    EXPECT_NE(tile.find("tabindex=\"0\""), std::string::npos) << tile;
    const std::string tick = tagOf(html, "aria-label=\"Tick\"");
    EXPECT_NE(tick.find("role=\"checkbox\""), std::string::npos) << html;
    EXPECT_NE(tick.find("aria-checked=\"false\""), std::string::npos) << tick;
    EXPECT_NE(tick.find("tabindex=\"0\""), std::string::npos) << tick;
    expectInNoOtherControl(html, "aria-label=\"Tick\"");

    // The control is tapped first, while `opened` is still empty, and the title second, with the
    // tick count checked again. Together the two taps show that neither one reaches the other's
    // handler.
    tester.tap(find::bySemanticsLabel("Tick"));
    tester.pump();
    EXPECT_EQ(ticks, 1);
    EXPECT_TRUE(opened.empty()) << "the tick does not open the appointment";
    tester.tap(find::text("Lab report"));
    tester.pump();
    EXPECT_EQ(opened, std::vector<std::string>{"Lab report"});
    EXPECT_EQ(ticks, 1);
    // The control sits where the builder put it: at the tile's top right.
    const Rect face = tester.getRect(find::bySemanticsLabel("Lab report"));
    const Rect box = tester.getRect(find::bySemanticsLabel("Tick"));
    EXPECT_DOUBLE_EQ(box.top, face.top);
    EXPECT_DOUBLE_EQ(box.right(), face.right());
  }
}

// The steps share one calendar and run in order, each starting from the period the last one left.
// Inserting or moving a step therefore changes the dates expected of those after it.
TEST(CalendarNavigation, ReportsVisibleDatesAfterEachChange) {
  CalendarController controller;
  std::vector<std::vector<DateTime>> reports;
  WidgetTester tester;
  tester.pumpWidget(boxed(Calendar{.view = CalendarView::week,
                                   .controller = &controller,
                                   .initialDisplayDate = at(2025, 3, 12, 9),
                                   .firstDayOfWeek = 1,
                                   .onViewChanged = [&](const ViewChangedDetails& d) { reports.push_back(d.visibleDates); }}));
  tester.pump();
  ASSERT_EQ(reports.size(), 1u);
  // 12 March 2025 is a Wednesday, so with weeks starting on Monday the range is the 10th to the
  // 16th. The 9:00 of the display date does not carry over into the visible dates.
  EXPECT_EQ(reports[0].front(), at(2025, 3, 10));
  EXPECT_EQ(reports[0].back(), at(2025, 3, 16));
  // The controller offers the same list as the callback, so code that holds just the controller
  // can read the period shown.
  EXPECT_EQ(controller.visibleDates(), reports[0]);

  struct Step {
    std::function<void()> act;
    DateTime first;
    std::size_t count;
    const char* note;
  };
  // The pointer is kept across all the steps, so this relies on the calendar keeping its state
  // object when the view changes from week to month.
  CalendarState* state = &tester.state<CalendarState>(find::byType<Calendar>());
  // Month ranges are six full weeks, 42 days, from the Monday on or before the 1st. 1 March 2025
  // is a Saturday, giving 24 February; 1 April is a Tuesday, giving 31 March; 1 January is a
  // Wednesday, giving 30 December 2024.
  const Step steps[] = {
      {[&] { controller.forward(); }, at(2025, 3, 17), 7, "controller forward"},
      {[&] { tester.dragFrom({300, 400}, {-200, 0}); }, at(2025, 3, 24), 7, "a swipe to the left shows the next week"},
      {[&] { tester.dragFrom({50, 400}, {200, 0}); }, at(2025, 3, 17), 7, "a swipe to the right goes back"},
      {[&] { tester.dragFrom({50, 400}, {30, 0}); }, at(2025, 3, 17), 7, "a short slow drag does not turn the page"},
      {[&] { controller.setView(CalendarView::month); }, at(2025, 2, 24), 42, "month view of the display date"},
      {[&] { state->forward(); }, at(2025, 3, 31), 42, "next month"},
      {[&] { controller.setDisplayDate(at(2025, 1, 5)); }, at(2024, 12, 30), 42, "a set display date"},
      {[&] { controller.setView(CalendarView::day); }, at(2025, 1, 5), 1, "day view"},
      {[&] { controller.backward(); }, at(2025, 1, 4), 1, "a day back"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.note);
    std::size_t before = reports.size();
    s.act();
    tester.pump();
    // Accepts a step that reports nothing, provided the last report already matches what it
    // expects. Only the short drag can pass here, since every other step expects a different first
    // date from the one before it and so needs exactly one new report.
    if (s.first == reports.back().front() && s.count == reports.back().size() && before == reports.size()) continue;
    ASSERT_EQ(reports.size(), before + 1);
    EXPECT_EQ(reports.back().front(), s.first);
    EXPECT_EQ(reports.back().size(), s.count);
  }
}

// The drag is 250 units long, further than the 200 that turns the page in the test above, so
// distance cannot be why nothing happens. The single report is the one made after the first frame.
TEST(CalendarNavigation, NoSwipeWithoutSnapNavigation) {
  WidgetTester tester;
  std::vector<std::vector<DateTime>> reports;
  tester.pumpWidget(boxed(Calendar{.view = CalendarView::day,
                                   .initialDisplayDate = at(2025, 3, 12, 9),
                                   .viewNavigationMode = ViewNavigationMode::none,
                                   .onViewChanged = [&](const ViewChangedDetails& d) { reports.push_back(d.visibleDates); }}));
  tester.pump();
  tester.dragFrom({300, 400}, {-250, 0});
  tester.pump();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].front(), at(2025, 3, 12));
}

// The offset is the display time in intervals times the row height, limited to what the grid can
// scroll. The viewport is the 700 of the surface less the 48 of the view header.
TEST(CalendarTimeGrid, OpensScrolledToTheDisplayTime) {
  struct Row {
    DateTime display;
    int interval;
    double height;
    double offset;
    const char* note;
  };
  // 8:30 is 8.5 rows of 200, so 1700; 10:00 is 20 half-hour rows of 50, so 1000. 23:30 would be
  // 1410 with rows of 60, but the grid is 1440 high and the viewport 652, so it stops at 788.
  const Row rows[] = {
      {at(2025, 3, 12, 8, 30), 60, 200, 1700, "an hour before 9:30 with 200 units an hour"},
      {at(2025, 3, 12, 0, 0), 60, 200, 0, "midnight stays at the top"},
      {at(2025, 3, 12, 23, 30), 60, 60, 24 * 60 - (700 - 48), "late: as far as the grid goes"},
      {at(2025, 3, 12, 10, 0), 30, 50, 1000, "half-hour rows"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.note);
    WidgetTester tester({350, 700});
    tester.pumpWidget(Calendar{.view = CalendarView::day,
                               .initialDisplayDate = r.display,
                               .viewHeaderHeight = 48,
                               .timeSlotViewSettings = {.timeIntervalMinutes = r.interval, .timeIntervalHeight = r.height}});
    tester.pump();
    EXPECT_DOUBLE_EQ(tester.state<CalendarState>(find::byType<Calendar>()).timeGridOffset(), r.offset);
  }
}

TEST(CalendarTimeGrid, SwitchingFromTheMonthOpensTheGridAtTheDisplayTime) {
  CalendarController controller;
  WidgetTester tester({350, 700});
  tester.pumpWidget(Calendar{.view = CalendarView::month,
                             .controller = &controller,
                             .initialDisplayDate = at(2025, 3, 12, 2),
                             .timeSlotViewSettings = {.timeIntervalHeight = 60}});
  tester.pump();
  // The date is set while the month is still showing, when there is no grid to scroll, so the time
  // has to be remembered until the day view opens. 7:30 is 7.5 rows of 60, hence 450; the initial
  // 2:00 would have given 120.
  controller.setDisplayDate(at(2025, 3, 14, 7, 30));
  controller.setView(CalendarView::day);
  tester.pump();
  tester.pump();
  EXPECT_DOUBLE_EQ(tester.state<CalendarState>(find::byType<Calendar>()).timeGridOffset(), 450);
}

TEST(CalendarTimeGrid, DrawsTheRulerAndCountsOverlapsBeyondTheColumns) {
  WidgetTester tester;
  std::vector<CalendarAppointment> list;
  // Four talks at the same hour with three columns: the last column is given to the region, which
  // leaves two for tiles. Talk 0 and Talk 1 are drawn, and Talk 2 and Talk 3 make up the "+2".
  for (int i = 0; i < 4; ++i) list.push_back(appointment("Talk " + std::to_string(i), at(2025, 3, 12, 9), at(2025, 3, 12, 10)));
  // Start and end are the same midnight. An all-day appointment has to show on its day even with
  // no length, and it does not count towards the overlapping talks.
  list.push_back(appointment("Trip", at(2025, 3, 12), at(2025, 3, 12), true));
  std::vector<CalendarTapDetails> taps;
  tester.pumpWidget(boxed(Calendar{.view = CalendarView::day,
                                   .appointments = list,
                                   .initialDisplayDate = at(2025, 3, 12, 8),
                                   .timeSlotViewSettings = {.timeFormat = "HH.mm", .maxColumns = 3},
                                   .onTap = [&](const CalendarTapDetails& d) { taps.push_back(d); }}));
  EXPECT_TRUE(tester.any(find::text("09.00")));
  EXPECT_TRUE(tester.any(find::text("Trip")));
  EXPECT_TRUE(tester.any(find::text("Talk 0")));
  EXPECT_TRUE(tester.any(find::text("Talk 1")));
  EXPECT_FALSE(tester.any(find::text("Talk 2")));
  ASSERT_TRUE(tester.any(find::text("+2")));
  tester.tap(find::text("+2"));
  ASSERT_EQ(taps.size(), 1u);
  EXPECT_EQ(taps[0].targetElement, CalendarElement::moreAppointmentRegion);
  EXPECT_EQ(taps[0].appointments.size(), 2u);
}

TEST(CalendarDragAndDrop, DropsSnapToTheIntervalAndKeepTheLength) {
  // Week from Monday 10 March; rows of 60 units; the grid opens at 8:00.
  struct Row {
    int interval;
    double columns;  // columns moved to the right
    double down;     // units moved down
    DateTime start;
    const char* note;
  };
  // An hour is 60 units in every row, so units moved equal minutes. From 9:00, 100 down is 10:40,
  // which rounds to 11:00 by the hour and to 10:30 by the half hour; 50 up is 8:10, which rounds
  // to 8:15 by the quarter. Rounding goes to the nearest step, not always down.
  const Row rows[] = {
      {60, 1, 100, at(2025, 3, 11, 11), "a day later, 1 h 40 later, rounded to the hour"},
      {30, 1, 100, at(2025, 3, 11, 10, 30), "half-hour snapping"},
      {15, 0, -50, at(2025, 3, 10, 8, 15), "earlier the same day, quarter hours"},
      {60, 2, 0, at(2025, 3, 12, 9), "only the day changes"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.note);
    CalendarAppointment lecture = appointment("Lecture", at(2025, 3, 10, 9), at(2025, 3, 10, 10, 30));
    // Stands for the caller's own entry. It has to come back unchanged with the drop, so the
    // caller can tell which entry was moved.
    lecture.source = std::string("entry-7");
    CalendarDataSource source({lecture});
    std::vector<AppointmentDragEndDetails> drops;
    // The row height follows the interval, 30 units for 30 minutes and 15 for 15, so that `down`
    // means the same length of time in each case.
    double rowHeight = 60.0 * r.interval / 60;
    WidgetTester tester({350, 700});
    tester.pumpWidget(Calendar{.view = CalendarView::week,
                               .dataSource = &source,
                               .initialDisplayDate = at(2025, 3, 10, 8),
                               .firstDayOfWeek = 1,
                               .allowDragAndDrop = true,
                               .timeSlotViewSettings = {.timeIntervalMinutes = r.interval,
                                                        .timeIntervalHeight = rowHeight,
                                                        .timeRulerWidth = 49},
                               .onDragEnd = [&](const AppointmentDragEndDetails& d) { drops.push_back(d); }});
    tester.pump();
    Offset from = tester.getCenter(find::text("Lecture"));
    // With a ruler of 49 the seven columns share 350 - 49 = 301 units, 43 each. The factor here
    // depends on both the surface width and `timeRulerWidth`.
    longPressDrag(tester, from, {from.dx + r.columns * 43, from.dy + r.down});
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0].droppedStart, r.start);
    // The lecture lasts 90 minutes, which is not a whole number of hourly intervals. The end
    // follows from the start plus that length and is not snapped itself.
    EXPECT_EQ(drops[0].droppedEnd, r.start.add(std::chrono::minutes(90)));
    EXPECT_EQ(drops[0].appointment.title, "Lecture");
    EXPECT_EQ(std::any_cast<std::string>(drops[0].appointment.source), "entry-7");
    EXPECT_EQ(drops[0].original.start, at(2025, 3, 10, 9));
    // The drop must replace the entry in the source; a size of two would mean that the moved copy
    // was added beside the original.
    ASSERT_EQ(source.appointments().size(), 1u);
    EXPECT_EQ(source.appointments()[0].start, r.start);
  }
}

TEST(CalendarDragAndDrop, ShowsTheDropTimeWhileDragging) {
  CalendarDataSource source({appointment("Lab", at(2025, 3, 12, 9), at(2025, 3, 12, 10))});
  WidgetTester tester({350, 700});
  tester.pumpWidget(Calendar{.view = CalendarView::day,
                             .dataSource = &source,
                             .initialDisplayDate = at(2025, 3, 12, 8),
                             .allowDragAndDrop = true,
                             .timeSlotViewSettings = {.timeIntervalHeight = 60}});
  tester.pump();
  Offset from = tester.getCenter(find::text("Lab"));
  // The events are sent one by one instead of through longPressDrag, because the indicator has to
  // be checked while the finger is still down.
  tester.sendPointer({PointerEvent::Kind::down, 1, from});
  tester.pump(std::chrono::milliseconds(600));
  // 120 units are two hours at 60 an hour, so the drop time goes from 9:00 to 11:00.
  tester.sendPointer({PointerEvent::Kind::move, 1, {from.dx, from.dy + 120}});
  tester.pump();
  EXPECT_TRUE(tester.state<CalendarState>(find::byType<Calendar>()).dragging());
  // The text comes from the default `indicatorTimeFormat`. The ruler's default format writes that
  // hour without minutes, so this finder matches the indicator and not a ruler label, and its
  // absence after the drop is meaningful.
  EXPECT_TRUE(tester.any(find::text("11:00 AM")));
  tester.sendPointer({PointerEvent::Kind::up, 1, {from.dx, from.dy + 120}});
  tester.pump();
  EXPECT_FALSE(tester.any(find::text("11:00 AM")));
  EXPECT_EQ(source.appointments()[0].start, at(2025, 3, 12, 11));
}

TEST(CalendarDragAndDrop, HoldingAtTheEdgeMovesToTheNextPeriod) {
  CalendarDataSource source({appointment("Lab", at(2025, 3, 12, 9), at(2025, 3, 12, 10))});
  std::vector<AppointmentDragEndDetails> drops;
  std::vector<DateTime> firstDays;
  WidgetTester tester({350, 700});
  tester.pumpWidget(Calendar{.view = CalendarView::week,
                             .dataSource = &source,
                             .initialDisplayDate = at(2025, 3, 12, 8),
                             .firstDayOfWeek = 1,
                             .allowDragAndDrop = true,
                             .timeSlotViewSettings = {.timeIntervalHeight = 60, .timeRulerWidth = 49},
                             .onViewChanged = [&](const ViewChangedDetails& d) { firstDays.push_back(d.visibleDates.front()); },
                             .onDragEnd = [&](const AppointmentDragEndDetails& d) { drops.push_back(d); }});
  tester.pump();
  Offset from = tester.getCenter(find::text("Lab"));
  // x = 345 is 5 units from the trailing edge. The hold of 1100 ms outlasts the default
  // `autoNavigateDelay` of 1000 ms but not twice that, so one page is turned and not two.
  longPressDrag(tester, from, {345, from.dy}, std::chrono::milliseconds(1100));
  ASSERT_EQ(drops.size(), 1u);
  // One report after the first frame and one for the page turned during the drag; the drop itself
  // does not change the period.
  ASSERT_EQ(firstDays.size(), 2u);
  EXPECT_EQ(firstDays[1], at(2025, 3, 17));
  // Dropped on the last column (Sunday) of the next week.
  EXPECT_EQ(drops[0].droppedStart, at(2025, 3, 23, 9));
}

TEST(CalendarDragAndDrop, OffWhenNotAllowed) {
  CalendarDataSource source({appointment("Lab", at(2025, 3, 12, 9), at(2025, 3, 12, 10))});
  int drops = 0;
  WidgetTester tester({350, 700});
  tester.pumpWidget(Calendar{.view = CalendarView::day,
                             .dataSource = &source,
                             .initialDisplayDate = at(2025, 3, 12, 8),
                             .onDragEnd = [&](const AppointmentDragEndDetails&) { ++drops; }});
  tester.pump();
  Offset from = tester.getCenter(find::text("Lab"));
  // The same gesture that moves an appointment in the tests above. `allowDragAndDrop` is left at
  // its default of false, so the long press must not pick anything up.
  longPressDrag(tester, from, {from.dx, from.dy + 200});
  EXPECT_EQ(drops, 0);
  EXPECT_EQ(source.appointments()[0].start, at(2025, 3, 12, 9));
}

TEST(CalendarDragAndDrop, MonthViewMovesByWholeDays) {
  // 14:15 lies off the hour on purpose: the default interval is 60 minutes, so a drop that snapped
  // the time as the day view does would show up as a changed minute.
  CalendarDataSource source({appointment("Quiz", at(2025, 3, 12, 14, 15), at(2025, 3, 12, 15))});
  std::vector<AppointmentDragEndDetails> drops;
  WidgetTester tester({350, 700});
  tester.pumpWidget(Calendar{.view = CalendarView::month,
                             .dataSource = &source,
                             .initialDisplayDate = at(2025, 3, 12),
                             .firstDayOfWeek = 1,
                             .allowDragAndDrop = true,
                             .onDragEnd = [&](const AppointmentDragEndDetails& d) { drops.push_back(d); }});
  tester.pump();
  Offset from = tester.getCenter(find::text("Quiz"));
  // Seven columns across the width, and six weeks sharing the height left under the default view
  // header of 48. Two cells right and one down is 2 + 7 = 9 days, from the 12th to the 21st.
  double cellW = 350.0 / 7, cellH = (700.0 - 48) / 6;
  longPressDrag(tester, from, {from.dx + 2 * cellW, from.dy + cellH});
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_EQ(drops[0].droppedStart, at(2025, 3, 21, 14, 15));
  EXPECT_EQ(drops[0].droppedEnd, at(2025, 3, 21, 15));
}

// A change to one appointment redraws only the cell or day column that shows it; the others are
// kept as they were (the very same widgets), and what they hand out on a tap is the appointment as
// it is now. Kept and redrawn parts render to the same HTML as a first render of the same state.
TEST(CalendarKeptPieces, AChangeRedrawsOnlyWhereItShows) {
  struct Row {
    CalendarView view;
    const char* note;
  };
  const Row rows[] = {{CalendarView::month, "month cells"}, {CalendarView::week, "week columns"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.note);
    // Varies the two things the test is about. Alpha's `source` is not part of sameAs, so changing
    // it leaves Alpha looking the same, while Beta's title is visible. They lie on different days,
    // hence in different cells and columns.
    auto make = [](std::string alphaSource, std::string betaTitle) {
      CalendarAppointment alpha = appointment("Alpha", at(2025, 3, 12, 9), at(2025, 3, 12, 10));
      alpha.source = std::move(alphaSource);
      CalendarAppointment beta = appointment(std::move(betaTitle), at(2025, 3, 13, 11), at(2025, 3, 13, 12));
      return std::vector<CalendarAppointment>{alpha, beta};
    };
    CalendarDataSource source(make("alpha-1", "Beta"));
    std::vector<CalendarTapDetails> taps;
    WidgetTester tester({350, 700});
    // Kept in a variable so the same configuration can be pumped again later with a single field
    // changed.
    Calendar calendar{.view = r.view,
                      .dataSource = &source,
                      .initialDisplayDate = at(2025, 3, 12, 8),
                      .firstDayOfWeek = 1,
                      .timeSlotViewSettings = {.timeIntervalHeight = 40},
                      .onTap = [&](const CalendarTapDetails& d) { taps.push_back(d); }};
    tester.pumpWidget(calendar);
    tester.pump();
    // Held as a Widget value for the identity check below, which asks whether the very same widget
    // is still in place, not whether an equal one was built.
    const Widget alphaBefore = tester.element(find::text("Alpha")).widget();

    source.setAppointments(make("alpha-2", "Beta moved"));
    tester.pump();
    EXPECT_TRUE(tester.element(find::text("Alpha")).widget().identical(alphaBefore)) << "Alpha's cell was kept";
    EXPECT_TRUE(tester.any(find::text("Beta moved")));
    EXPECT_FALSE(tester.any(find::text("Beta")));

    tester.tap(find::text("Alpha"));
    ASSERT_EQ(taps.size(), 1u);
    // The kept tile was built when the source still said "alpha-1". A tap therefore has to look up
    // the current appointment; one captured when the tile was drawn would hand out stale data.
    EXPECT_EQ(std::any_cast<std::string>(taps[0].appointments.at(0).source), "alpha-2");

    // This renderer is used for both states, so it can carry work over from the first to the
    // second. A new renderer then draws the second state from nothing for comparison.
    HtmlRenderer kept;
    std::string before, after, fresh;
    kept.renderTo(*tester.binding().rootRender(), {350, 700}, before);
    source.setAppointments(make("alpha-3", "Beta"));
    tester.pump();
    kept.renderTo(*tester.binding().rootRender(), {350, 700}, after);
    HtmlRenderer{}.renderTo(*tester.binding().rootRender(), {350, 700}, fresh);
    EXPECT_EQ(after, fresh);
    // Guards the comparison above: the title went from "Beta moved" back to "Beta", so equal texts
    // here would mean the change never reached the markup.
    EXPECT_NE(after, before);

    // A new look (here the cell borders' colour) redraws everything.
    calendar.cellBorderColor = Color{0xFFFF0000};
    tester.pumpWidget(calendar);
    tester.pump();
    EXPECT_FALSE(tester.element(find::text("Alpha")).widget().identical(alphaBefore));
  }
}

// A finger, as the host page hands it over: its own pointer id, a position that wobbles a few
// units while it is held, moves that arrive one per animation frame (large jumps), and a cancel
// when the browser takes the gesture for itself.
TEST(CalendarDragAndDrop, AFingerPicksUpMovesAndDrops) {
  using K = PointerEvent::Kind;
  // `dy` is measured from the point of the press, not from the previous step, and `waitMs` passes
  // before the event is sent, while the finger is still at its earlier position.
  struct Step {
    K kind;
    double dy;  // from where the finger went down
    int waitMs;
  };
  struct Row {
    const char* note;
    std::vector<Step> steps;
    std::optional<DateTime> dropped;  // the drop's new start; none when nothing was dropped
  };
  // Units equal minutes here. 60 down gives 10:00, and 125 down gives 11:05, which snaps to 11:00.
  // The wobbles add up to 600 ms of holding. In the third row the finger is 40 units away after
  // 100 ms, so the later wait no longer counts as a long press.
  const Row rows[] = {
      {"held still, then one jump an hour down",
       {{K::move, 0, 600}, {K::move, 60, 0}, {K::up, 60, 0}},
       at(2025, 3, 12, 10)},
      {"wobbling within the slop while held",
       {{K::move, 4, 200}, {K::move, -5, 200}, {K::move, 3, 200}, {K::move, 70, 0}, {K::move, 125, 0}, {K::up, 125, 0}},
       at(2025, 3, 12, 11)},
      {"moved away before the hold ends: a scroll, not a drag",
       {{K::move, 40, 100}, {K::move, 120, 600}, {K::up, 120, 0}},
       std::nullopt},
      {"cancelled by the browser after the pick-up",
       {{K::move, 0, 600}, {K::move, 60, 0}, {K::cancel, 60, 0}},
       std::nullopt},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.note);
    CalendarDataSource source({appointment("Lab", at(2025, 3, 12, 9), at(2025, 3, 12, 10))});
    std::vector<AppointmentDragEndDetails> drops;
    WidgetTester tester({350, 700});
    tester.pumpWidget(Calendar{.view = CalendarView::day,
                               .dataSource = &source,
                               .initialDisplayDate = at(2025, 3, 12, 8),
                               .allowDragAndDrop = true,
                               .timeSlotViewSettings = {.timeIntervalHeight = 60},
                               .onDragEnd = [&](const AppointmentDragEndDetails& d) { drops.push_back(d); }});
    tester.pump();
    const Offset from = tester.getCenter(find::text("Lab"));
    constexpr int kFinger = 7;
    tester.sendPointer({K::down, kFinger, from});
    for (const Step& step : r.steps) {
      if (step.waitMs > 0) tester.pump(std::chrono::milliseconds(step.waitMs));
      tester.sendPointer({step.kind, kFinger, {from.dx, from.dy + step.dy}});
      tester.pump();
    }
    // Checked for every row, since a drag has to be over after a cancel just as after a lift.
    EXPECT_FALSE(tester.state<CalendarState>(find::byType<Calendar>()).dragging());
    if (r.dropped) {
      ASSERT_EQ(drops.size(), 1u);
      EXPECT_EQ(drops[0].droppedStart, *r.dropped);
      EXPECT_EQ(source.appointments()[0].start, *r.dropped);
    } else {
      // A cancelled drag leaves no trace: no callback is made and the source keeps the original
      // start, so the move is written on the drop and not while dragging.
      EXPECT_TRUE(drops.empty());
      EXPECT_EQ(source.appointments()[0].start, at(2025, 3, 12, 9));
    }
  }
}

// The red line of the current time is drawn across the day, over the tiles: a finger pressing
// a class right where the line crosses it still picks the class up.
TEST(CalendarDragAndDrop, TheCurrentTimeLineLetsAPressThroughToTheClassUnderIt) {
  CalendarDataSource source({appointment("Lab", at(2025, 3, 12, 9), at(2025, 3, 12, 10))});
  std::vector<AppointmentDragEndDetails> drops;
  // The second argument sets the tester's clock, in microseconds since the epoch. At 9:20 the line
  // lies 20 units below the top of the 9:00 tile; with the real time it would usually miss the
  // tile.
  WidgetTester tester({350, 700}, at(2025, 3, 12, 9, 20).microsecondsSinceEpoch());
  tester.pumpWidget(Calendar{.view = CalendarView::day,
                             .dataSource = &source,
                             .initialDisplayDate = at(2025, 3, 12, 8),
                             .allowDragAndDrop = true,
                             .showCurrentTimeIndicator = true,
                             .timeSlotViewSettings = {.timeIntervalHeight = 60},
                             .onDragEnd = [&](const AppointmentDragEndDetails& d) { drops.push_back(d); }});
  tester.pump();
  const Rect line = tester.getRect(find::bySemanticsLabel("Current time"));
  const Rect tile = tester.getRect(find::text("Lab"));
  // Without this the press could land on the tile clear of the line, and the test would pass
  // without showing anything about it.
  ASSERT_TRUE(line.top > tile.top && line.top < tile.top + 40) << "the line crosses the class";
  // Takes its height from the line and its horizontal position from the title, so the press falls
  // where the two overlap.
  const Offset from{tile.center().dx, line.center().dy};
  longPressDrag(tester, from, {from.dx, from.dy + 60});
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_EQ(drops[0].droppedStart, at(2025, 3, 12, 10));
}

// `monthCount` starts with the display date's month, so 2 lists March and April and stops before
// May. Each listed month has one appointment, which shows that the list goes on past the first
// month.
TEST(CalendarScheduleView, ListsDaysUnderMonthHeaders) {
  WidgetTester tester;
  tester.pumpWidget(boxed(Calendar{
      .view = CalendarView::schedule,
      .appointments = {appointment("Essay", at(2025, 3, 20, 9), at(2025, 3, 20, 10)),
                       appointment("Exam", at(2025, 4, 2, 9), at(2025, 4, 2, 11))},
      .initialDisplayDate = at(2025, 3, 12),
      .scheduleViewSettings = {.monthHeaderBuilder = [](BuildContext&, const ScheduleMonthHeaderDetails& d) -> Widget {
                                 // Writes just the month's number, so the header checks do not
                                 // depend on month names or on the default header.
                                 return Text{.data = "header " + std::to_string(d.date.month())};
                               },
                               .monthCount = 2}}));
  EXPECT_TRUE(tester.any(find::text("header 3")));
  EXPECT_TRUE(tester.any(find::text("header 4")));
  EXPECT_FALSE(tester.any(find::text("header 5")));
  EXPECT_TRUE(tester.any(find::text("Essay")));
  EXPECT_TRUE(tester.any(find::text("Exam")));
}

}  // namespace
}  // namespace calendar_view_test
}  // namespace plannora::ui
