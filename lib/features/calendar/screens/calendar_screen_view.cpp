// What CalendarScreen draws: the app bar, the headers, the banner, the calendar with its
// empty states and the drawer.
#include <algorithm>

#include "lib/design/font_utils_ex.h"
#include "lib/design/theme_constants.h"
#include "lib/design/theme_ex.h"
#include "lib/features/calendar/calendar_meetings.h"
#include "lib/features/calendar/screens/calendar_screen.h"
#include "lib/features/calendar/widgets/calendar_month_header.h"
#include "lib/features/calendar/widgets/calendar_tiles.h"
#include "lib/model/rules/date_time_extensions.h"
#include "lib/model/rules/utils.h"
#include "lib/ui_common/go_router_context_extension.h"
#include "platform/core/date_format.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/go_router.h"
#include "platform/ui/icon.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/scaffold.h"
#include "platform/ui/scroll_end_inset.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/semantics.h"
#include "platform/ui/stack.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

namespace {

using Color = ui::Color;

// Puts the same two layers round each tappable piece of the screen: a label for screen readers and
// a gesture detector. The opaque behaviour makes the whole box of the child answer, so the padding
// round a 14 pixel arrow takes the tap as well as the arrow itself.
Widget viewTapTarget(std::string label, std::function<void()> onTap, Widget child) {
  return Semantics{.label = std::move(label),
                   .child = GestureDetector{.behavior = HitTestBehavior::opaque, .onTap = std::move(onTap),
                                            .child = std::move(child)}};
}

Widget svg(const char* name, double size, ui::Color color) {
  return Image{.source = ImageSource::asset(std::string("assets/svgs/") + name), .width = size, .height = size,
               .color = color};
}

// An empty colour text falls back to "#78909C" before it is parsed. The legend chips and the
// drawer dots both come through here, so a subject without a colour looks the same in both places.
ui::Color hexColor(const std::string& hex) { return ui::Color{Utils::hexToColor(hex.empty() ? "#78909C" : hex).value}; }

// Without an outline the border stays unset, so the pill is drawn from its fill alone. Callers
// that pass a transparent fill add an outline where the shape should still be seen.
Widget pill(BuildContext& context, const std::string& text, ui::Color fill, ui::Color ink, std::optional<ui::Color> outline = {}) {
  return Container{.padding = EdgeInsets::symmetric(10, 5),
                   .decoration = BoxDecoration{.color = fill,
                                               .border = outline ? std::optional(Border::all(*outline, 1)) : std::nullopt,
                                               .borderRadius = BorderRadius::circular(14)},
                   .child = Text{.data = text, .style = poppinsMedium12(context).merge({.color = ink}), .maxLines = 1}};
}

// Runs from Monday to Sunday and is indexed with weekday() - 1, so Wednesday, weekday 3, reads
// index 2, "W". The order must stay Monday first even when the user's week starts on another day,
// because the strip looks up each day by itself.
constexpr const char* kWeekLetters[] = {"M", "T", "W", "T", "F", "S", "S"};
constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

}  // namespace

// Reads the cubit's state once and hands the same reference to each part, so one build never mixes
// two states. The parts are stacked from top to bottom: app bar, header, optional banner, optional
// notice, then the calendar.
Widget CalendarScreenState::build(BuildContext& context) {
  const CalendarPageInitial& state = cubit_->state();
  std::vector<Widget> page{appBar(context, state), header(context, state)};
  // banner() returns an empty Widget when it has nothing to say. That tests false here, so no
  // blank row is added to the column.
  if (Widget b = banner(context, state)) page.push_back(b);
  if (!state.tooManyEntriesNotice.empty()) {
    const auto& colors = newDesignSystemColor(context);
    page.push_back(Semantics{
        .label = state.tooManyEntriesNotice,
        .child = Container{.padding = EdgeInsets::symmetric(12, 8),
                           .decoration = BoxDecoration{.color = kAccentColor.withOpacity(0.12),
                                                       .borderRadius = BorderRadius::circular(10)},
                           .margin = EdgeInsets{16, 4, 16, 4},
                           .child = Text{.data = state.tooManyEntriesNotice,
                                         .style = poppinsRegular12(context).merge({.color = colors.textColor})}}});
  }
  // Expanded gives the calendar whatever height the rows above leave over, so it shrinks when the
  // banner or the notice appears.
  page.push_back(Expanded{.child = calendarArea(context, state)});
  std::vector<Widget> layers{Column{.crossAxisAlignment = CrossAxisAlignment::stretch, .children = page}};
  // Order matters in the stack: the dimming layer goes over the page first and the drawer goes on
  // top of it. Swapped, the dimming layer would cover the drawer and a tap on a menu row would
  // close the menu instead.
  if (drawerOpen_) {
    // Tap callbacks can run after this state is gone, so they hold a weak handle and act only if
    // it still locks and the state is still mounted. The other callbacks that reach the state
    // follow the same pattern.
    auto self = weakHandle(this);
    layers.push_back(Positioned::fill(viewTapTarget("Close menu", [self] {
      if (auto s = self.lock(); s && s->mounted()) s->setState([&] { s->drawerOpen_ = false; });
    }, Container{.color = ui::Color{0x66000000}})));
    layers.push_back(Positioned{.left = 0, .top = 0, .bottom = 0, .width = 270, .child = drawer(context, state)});
  }
  // The bottom edge is left out of the safe area, so the page runs down to the lower edge of the
  // screen. calendarArea() makes its own room there for the card it places at the bottom.
  return Scaffold{.body = SafeArea{.bottom = false, .child = Stack{.fit = StackFit::expand, .children = layers}}};
}

// The state parameter is unnamed because nothing in the bar depends on it: the title comes from
// shownMonth_ and the buttons act on the controller or on this state.
Widget CalendarScreenState::appBar(BuildContext& context, const CalendarPageInitial&) {
  const ui::Color text = newDesignSystemColor(context).textColor;
  const ui::Color card = newDesignSystemColor(context).cardColor;
  auto self = weakHandle(this);
  // Turns a function on the state into a plain tap callback and adds the lock and mounted checks
  // once for all five buttons. Both captures are by value, since the callback is called long after
  // appBar() has returned.
  auto act = [self](std::function<void(CalendarScreenState&)> f) {
    return [self, f] {
      if (auto s = self.lock(); s && s->mounted()) f(*s);
    };
  };
  const std::string title = DateFormat("MMMM yyyy").format(shownMonth_);
  // The arrows only tell the controller to step. What one step covers is decided there and not
  // here, so these two callbacks carry no date arithmetic of their own.
  Widget arrows = Container{
      .padding = EdgeInsets::symmetric(4, 4),
      .decoration = BoxDecoration{.color = card, .borderRadius = BorderRadius::circular(20)},
      .child = Row{.mainAxisSize = MainAxisSize::min,
                   .children = {viewTapTarget("Previous", act([](CalendarScreenState& s) { s.controller_.backward(); }),
                                          Padding{.padding = EdgeInsets::all(6), .child = svg("arrow_left_v3.svg", 14, text)}),
                                viewTapTarget("Pick a date", act([](CalendarScreenState& s) { s.launch("calendar: pick a date", s.pickDate()); }),
                                          Text{.data = title, .style = poppinsMedium14(context).merge({.color = text})}),
                                viewTapTarget("Next", act([](CalendarScreenState& s) { s.controller_.forward(); }),
                                          Padding{.padding = EdgeInsets::all(6), .child = svg("arrow_right_v3.svg", 14, text)})}}};
  return Padding{
      .padding = EdgeInsets::symmetric(12, 8),
      .child = Row{.children = {
                       viewTapTarget("Open menu", act([](CalendarScreenState& s) { s.setState([&] { s.drawerOpen_ = true; }); }),
                                 Padding{.padding = EdgeInsets::all(6), .child = svg("burger_icon.svg", 22, text)}),
                       Expanded{.child = Center{.child = arrows}},
                       viewTapTarget("Today", act([](CalendarScreenState& s) {
                                   // The date is moved first and the rebuild asked for after it,
                                   // so the strips are drawn again with the new day marked. The
                                   // week cells and the month pills keep the same order.
                                   s.showDate(DateTime::now());
                                   s.setState();
                                 }),
                                 pill(context, "Today", kAccentColor, Colors::white))}}};
}

// The month view gets the strip of months; the other views get a date title and the strip of seven
// days. The legend closes the header in both cases and shrinks to a small gap when it has nothing
// to show.
Widget CalendarScreenState::header(BuildContext& context, const CalendarPageInitial& state) {
  const ui::Color text = newDesignSystemColor(context).textColor;
  // The controller may not have a view yet, and day is then assumed. calendarArea() uses the same
  // fallback, so the header and the empty-day text agree on which view is open.
  const auto view = controller_.view().value_or(CalendarView::day);
  auto self = weakHandle(this);
  std::vector<Widget> rows;
  if (view == CalendarView::month) {
    rows.push_back(monthStrip(context));
  } else {
    // The day view names the exact day, such as "Tue, 10 March". The other views reaching this
    // branch span more than one day, so they name just the month and year, "March 2026".
    const std::string title = view == CalendarView::day ? DateFormat("EEE, d MMMM").format(state.selectedDate)
                                                        : DateFormat("MMMM yyyy").format(state.selectedDate);
    rows.push_back(viewTapTarget("Pick a date",
                             [self] {
                               if (auto s = self.lock(); s && s->mounted()) s->launch("calendar: pick a date", s->pickDate());
                             },
                             Padding{.padding = EdgeInsets::symmetric(16, 2),
                                     .child = Text{.data = title, .style = poppinsMedium16(context).merge({.color = text})}}));
    rows.push_back(weekStrip(context, state));
  }
  rows.push_back(legend(context, state));
  return Column{.mainAxisSize = MainAxisSize::min, .crossAxisAlignment = CrossAxisAlignment::stretch, .children = rows};
}

// Builds seven equal cells from the first day of the week that holds the selected date. A tap on a
// cell shows that day and rebuilds, which moves the highlight.
Widget CalendarScreenState::weekStrip(BuildContext& context, const CalendarPageInitial& state) {
  const ui::Color text = newDesignSystemColor(context).textColor;
  const DateTime selected = state.selectedDate.toLocal();
  // The selected date is rebuilt from its year, month and day, which drops the time of day before
  // the start of the week is worked out. With Thursday 12 March 2026, 15:30 selected and a week
  // starting on Monday, the start is 9 March and the cells run from 9 to 15 March.
  const DateTime start = calendarWeekStart(DateTime::local(selected.year(), selected.month(), selected.day()),
                                           state.settingsData.firstDay.value);
  auto self = weakHandle(this);
  std::vector<Widget> cells;
  for (int i = 0; i < 7; ++i) {
    const DateTime day = start.addDays(i);
    // The selected date still carries its time of day here, so the comparison has to ignore the
    // time; a plain equality would miss the cell.
    const bool on = compareWithoutTime(day, selected);
    // The spoken label is the full date, because the letter in the cell is not enough to tell days
    // apart: "T" stands for both Tuesday and Thursday.
    cells.push_back(Expanded{.child = viewTapTarget(
        DateFormat("EEEE d MMMM").format(day),
        [self, day] {
          if (auto s = self.lock(); s && s->mounted()) {
            s->showDate(day);
            s->setState();
          }
        },
        Container{.padding = EdgeInsets::symmetric(0, 6),
                  .decoration = BoxDecoration{.color = on ? kAccentColor : Colors::transparent,
                                              .borderRadius = BorderRadius::circular(12)},
                  .margin = EdgeInsets::symmetric(2, 0),
                  .child = Column{.mainAxisSize = MainAxisSize::min, .children = {
                                      Text{.data = kWeekLetters[day.weekday() - 1],
                                           .style = poppinsRegular11(context).merge({.color = on ? Colors::white : text.withOpacity(0.6)}),
                                           .textAlign = TextAlign::center},
                                      Text{.data = std::to_string(day.day()),
                                           .style = poppinsMedium14(context).merge({.color = on ? Colors::white : text}),
                                           .textAlign = TextAlign::center}}}})});
  }
  return Padding{.padding = EdgeInsets::symmetric(10, 4), .child = Row{.children = cells}};
}

// Lists the twelve months of the year of shownMonth_ and marks the shown one. The strip does not
// reach into other years; the title above it opens the date picker for that.
Widget CalendarScreenState::monthStrip(BuildContext& context) {
  const ui::Color text = newDesignSystemColor(context).textColor;
  auto self = weakHandle(this);
  std::vector<Widget> months;
  const int year = shownMonth_.year();
  for (int m = 1; m <= 12; ++m) {
    const bool on = m == shownMonth_.month();
    // The shown month is a filled pill without an outline and the others are outlined pills
    // without a fill. The label adds the year, as in "Mar 2026", which the pill itself leaves out.
    months.push_back(Padding{.padding = EdgeInsets::symmetric(3, 0),
                             .child = viewTapTarget(std::string(kMonths[m - 1]) + " " + std::to_string(year),
                                                [self, year, m] {
                                                  if (auto s = self.lock(); s && s->mounted()) {
                                                    // Goes to the first of the month, a day that exists
                                                    // in every month. Keeping the current day could name
                                                    // a date that does not exist, such as 31 February.
                                                    s->showDate(DateTime::local(year, m, 1));
                                                    s->setState();
                                                  }
                                                },
                                                pill(context, kMonths[m - 1], on ? kAccentColor : Colors::transparent,
                                                     on ? Colors::white : text,
                                                     on ? std::nullopt : std::optional(text.withOpacity(0.3))))});
  }
  // Twelve pills may not fit the width of a phone, so they sit in a row that scrolls sideways
  // within a fixed height, while the title above stays in place.
  return Column{.mainAxisSize = MainAxisSize::min, .crossAxisAlignment = CrossAxisAlignment::stretch,
                .children = {viewTapTarget("Pick a month",
                                       [self] {
                                         if (auto s = self.lock(); s && s->mounted())
                                           s->launch("calendar: pick a date", s->pickDate());
                                       },
                                       Padding{.padding = EdgeInsets::symmetric(16, 2),
                                               .child = Text{.data = DateFormat("MMMM yyyy").format(shownMonth_),
                                                             .style = poppinsMedium16(context).merge({.color = text})}}),
                             SizedBox{.height = 40,
                                      .child = SingleChildScrollView{.scrollDirection = Axis::horizontal,
                                                                     .padding = EdgeInsets::symmetric(12, 6),
                                                                     .child = Row{.children = months}}}}};
}

// Shows at most four subjects as chips, in schedule order, and counts the rest in one last pill.
// The hint pill depends on showColourHint_ and can appear with or without subjects.
Widget CalendarScreenState::legend(BuildContext& context, const CalendarPageInitial& state) {
  const ui::Color text = newDesignSystemColor(context).textColor;
  const auto subjects = distinctSubjectsInScheduleOrder(state.events);
  // The tap callback keeps a pointer to the context, not a copy, so it relies on the context still
  // existing when the tap arrives.
  BuildContext* screen = &context;
  std::vector<Widget> chips;
  for (std::size_t i = 0; i < subjects.size() && i < 4; ++i) {
    const ui::Color c = hexColor(subjects[i].color);
    chips.push_back(Padding{.padding = EdgeInsets{0, 0, 6, 0},
                            .child = pill(context, subjects[i].name, c.withOpacity(0.16), text)});
  }
  // Six subjects give four chips and "+2 more". Exactly four give four chips and no counter, since
  // the test is strictly greater. The 4 here has to match the limit in the loop above, or the
  // count would be off.
  if (subjects.size() > 4)
    chips.push_back(pill(context, "+" + std::to_string(subjects.size() - 4) + " more", Colors::transparent, text,
                         text.withOpacity(0.3)));
  std::vector<Widget> row;
  // The chips share one tap target that opens the subject screen, so no single chip has a tap of
  // its own. Without chips a spacer takes their place and keeps the hint pill at the far end of
  // the row.
  if (!chips.empty())
    row.push_back(Expanded{.child = viewTapTarget("Subjects", [screen] { auto r = toNamedAny(*screen, "manage-subject-screen"); },
                                              SingleChildScrollView{.scrollDirection = Axis::horizontal,
                                                                    .child = Row{.children = chips}})});
  else
    row.push_back(Spacer{});
  if (showColourHint_) {
    row.push_back(Tooltip{.message = "Colours follow subjects now — tap here to manage them.",
                          .child = pill(context, "?", Colors::transparent, text, text.withOpacity(0.3))});
  }
  // With no chips the row holds just the spacer unless the hint was added. One element therefore
  // means there is nothing to show, and a gap of 4 replaces the empty row of height 28.
  if (row.size() == 1 && chips.empty()) return SizedBox{.height = 4};
  return Padding{.padding = EdgeInsets::symmetric(12, 4), .child = SizedBox{.height = 28, .child = Row{.children = row}}};
}

// Has three outcomes: a "connected" line with a Manage button, an offer to set up calendar sync,
// or nothing. Both visible forms fill the same title, body and action variables, so one layout at
// the end serves them both.
Widget CalendarScreenState::banner(BuildContext& context, const CalendarPageInitial& state) {
  const ui::Color text = newDesignSystemColor(context).textColor;
  const ui::Color card = newDesignSystemColor(context).cardColor;
  auto self = weakHandle(this);
  std::string title, body, action;
  std::function<void()> onAction;
  BuildContext* screen = &context;
  // Having a connected calendar is not enough: the row must also be switched on in the state. When
  // it is switched off, the count is above zero, the next test fails as well and no banner is
  // shown.
  if (state.connectedCalendarCount > 0 && state.showConnectedCalendarRow) {
    // A connection without a provider title still gets a readable line, "Calendar connected",
    // instead of a text that starts with a blank.
    title = state.connectedCalendarProviderTitle.empty() ? "Calendar connected"
                                                         : state.connectedCalendarProviderTitle + " connected";
    action = "Manage";
    onAction = [screen] { auto r = toNamedAny(*screen, "/i-cal-screen"); };
  } else if (state.connectedCalendarCount == 0) {
    title = "Bring your classes and due dates in automatically";
    body = "From Canvas, Blackboard or Classroom — or Google and Apple Calendar";
    action = "Set up";
    onAction = [self] {
      if (auto s = self.lock(); s && s->mounted()) s->launch("calendar: set up calendar sync", s->setUpCalendarSync());
    };
  } else {
    // The empty Widget is the sign build() checks for before it adds the banner to the page.
    return Widget{};
  }
  std::vector<Widget> texts{Text{.data = title, .style = poppinsMedium13(context).merge({.color = text})}};
  // Only the set-up offer has a body text, so the connected form stays one line high.
  if (!body.empty()) texts.push_back(Text{.data = body, .style = poppinsRegular11(context).merge({.color = text.withOpacity(0.7)})});
  return Container{.padding = EdgeInsets::symmetric(12, 8),
                   .decoration = BoxDecoration{.color = card, .borderRadius = BorderRadius::circular(12)},
                   .margin = EdgeInsets::symmetric(12, 4),
                   .child = Row{.children = {Expanded{.child = Column{.mainAxisSize = MainAxisSize::min, .crossAxisAlignment = CrossAxisAlignment::start,
                                                                      .children = texts}},
                                             viewTapTarget(action, onAction, pill(context, action, kAccentColor, Colors::white))}}};
}

// Stacks up to three layers: the calendar itself, a text over an empty day, and a card for users
// who have no classes yet. The two extra layers are decided independently, so both can be there at
// once.
Widget CalendarScreenState::calendarArea(BuildContext& context, const CalendarPageInitial& state) {
  const ui::Color text = newDesignSystemColor(context).textColor;
  const ui::Color surface = newDesignSystemColor(context).backgroundColor;
  auto self = weakHandle(this);
  // The tick callback talks to the cubit directly and holds it weakly, so a tile that outlives the
  // screen does not keep the cubit alive; a late tick then does nothing.
  std::weak_ptr<CalendarPageCubit> cubit = cubit_;
  const auto& settings = state.settingsData;
  // An unset time format still labels the hours (a ruler without labels cannot be read).
  const std::string rulerFormat = settings.timeFormat.value == TimeFormatEnum::hm ? "HH.mm" : "h a";
  CalendarTileActions actions{.onTick = [cubit](const ScheduleItem& task) {
                                if (auto c = cubit.lock()) c->markTaskAsComplete(task);
                              },
                              .surface = surface,
                              .text = text};
  // The calendar is given the addresses of controller_ and source_, both members of this state, so
  // they have to stay in place for as long as the calendar uses them. Its callbacks go through the
  // weak handle or hold their own copies.
  Widget calendar = Calendar{
      .controller = &controller_,
      .dataSource = &source_,
      .firstDayOfWeek = calendarFirstWeekday(settings.firstDay.value),
      .viewNavigationMode = ViewNavigationMode::snap,
      .allowDragAndDrop = true,
      .backgroundColor = surface,
      .timeSlotViewSettings = {.timeIntervalMinutes = 60, .timeIntervalHeight = 200, .timeFormat = rulerFormat,
                               .dayFormat = "EE", .dateFormat = "d", .nonWorkingDays = {6, 7}},
      .monthViewSettings = {.appointmentDisplayCount = 3, .dayFormat = "EE"},
      .scheduleViewSettings = {.monthHeaderBuilder = calendarMonthHeader},
      .dragAndDropSettings = {.indicatorTimeFormat = "HH:mm a"},
      .appointmentBuilder = [actions](BuildContext& c, const CalendarAppointmentDetails& d) {
        // The actions were copied into this closure, so tiles built after calendarArea() has
        // returned still have their colours and tick callback.
        return calendarTile(c, d, actions);
      },
      // A day too full to read lists nothing, yet its month cell says it is full, not free.
      .unlistedAppointments = [days = state.daysLeftOut](const DateTime& day) -> std::size_t {
        // Each day is cut down to its local date before the search, so daysLeftOut has to hold
        // dates in that same form to match. A day on the list reports kEntriesPerReadCap entries
        // and any other day reports 0. The list is a copy and does not depend on the state object
        // living on.
        return std::ranges::find(days, day.toLocal().dateOnly()) != days.end() ? kEntriesPerReadCap : 0;
      },
      .onViewChanged = [self](const ViewChangedDetails& d) {
        if (auto s = self.lock(); s && s->mounted()) s->onViewChanged(d);
      },
      .onTap = [self](const CalendarTapDetails& d) {
        if (auto s = self.lock(); s && s->mounted()) s->onTap(d);
      },
      .onDragEnd = [self](const AppointmentDragEndDetails& d) {
        if (auto s = self.lock(); s && s->mounted()) s->onDrop(d);
      }};
  // The calendar has to be the first layer, since later layers are drawn over it.
  std::vector<Widget> layers{Positioned::fill(calendar)};
  const auto view = controller_.view().value_or(CalendarView::day);
  if (view == CalendarView::day) {
    const DateTime day = state.selectedDate.toLocal();
    // Looks at what the calendar's source holds, not at state.events. An entry fills the day if it
    // starts on it or if the selected moment lies strictly between its start and end. One from 9
    // March 10:00 to 11 March 12:00 fails the first test for 10 March 00:00 but passes the second,
    // so that day is not empty.
    const bool empty = std::ranges::none_of(source_.appointments(), [&](const CalendarAppointment& a) {
      return compareWithoutTime(a.start.toLocal(), day) ||
             (a.start.toLocal() < day && day < a.end.toLocal());
    });
    // A day whose entries could not be read is not a free day.
    const bool unread = state.dayLeftOut(day);
    // The text lies over the time slots, so it ignores pointers and lets taps and drags reach the
    // calendar beneath. A day that was left out gets the "too many entries" wording in the same
    // place.
    if (empty)
      layers.push_back(Positioned{.left = 0, .top = 120, .right = 0, .child = IgnorePointer{.ignoring = true, .child = Column{.mainAxisSize = MainAxisSize::min, 
          .children = {Text{.data = unread ? kTooManyEntriesOnDayTitle : "Nothing scheduled",
                            .style = poppinsMedium16(context).merge({.color = text}), .textAlign = TextAlign::center},
                       Text{.data = unread ? kTooManyEntriesOnDayText : "Enjoy the free day.",
                            .style = poppinsRegular13(context).merge({.color = text.withOpacity(0.6)}),
                            .textAlign = TextAlign::center}}}}});
  }
  // With entries left out, the classes may be among them: no "No classes yet" then.
  const bool hasClass = !state.tooManyEntriesNotice.empty() ||
                        std::ranges::any_of(state.events, [](const ScheduleItem& e) { return e.entityType == ScheduleItemType::subject; });
  // The card invites the user to add classes, so it is kept from a parent's view of the calendar.
  // It is not tied to the day view and can appear in any view.
  if (!hasClass && !widget().forParent()) {
    BuildContext* screen = &context;
    // In the tab shell the floating tab bar covers the page's lower edge: the card sits above it.
    const double barRoom = ui::ScrollEndInset::of(context);
    // The inset is added to the fixed margin: with an inset of 80 the card sits 104 above the
    // lower edge, and with none it sits at 24.
    layers.push_back(Positioned{.left = 16, .right = 16, .bottom = 24 + barRoom, .child = Container{
        .padding = EdgeInsets::all(16),
        .decoration = BoxDecoration{.color = newDesignSystemColor(context).cardColor, .borderRadius = BorderRadius::circular(16),
                                    .boxShadow = {BoxShadow{.color = ui::Color{0x22000000}, .blurRadius = 12}}},
        .child = Column{.mainAxisSize = MainAxisSize::min, .crossAxisAlignment = CrossAxisAlignment::stretch, .children = {
            Text{.data = "No classes yet", .style = poppinsMedium16(context).merge({.color = text})},
            Text{.data = "Scan your timetable or add your classes by hand to get started.",
                 .style = poppinsRegular13(context).merge({.color = text.withOpacity(0.7)})},
            SizedBox{.height = 10},
            viewTapTarget("Scan your timetable", [screen] {
                        auto r = GoRouter::of(*screen).push("/onboarding-camera-screen?source=timetable_scan_prompt");
                      },
                      Container{.alignment = Alignment::center(), .padding = EdgeInsets::symmetric(0, 10),
                                .decoration = BoxDecoration{.color = kAccentColor, .borderRadius = BorderRadius::circular(12)},
                                .child = Text{.data = "Scan your timetable", .style = poppinsMedium14(context).merge({.color = Colors::white})}}),
            SizedBox{.height = 8},
            viewTapTarget("Add classes by hand", [screen] { auto r = GoRouter::of(*screen).push("/add-new-event-screen", 1); },
                      Center{.child = Text{.data = "Add classes by hand", .style = poppinsMedium13(context).merge({.color = kAccentColor})}}),
        }}}});
  }
  return Stack{.fit = StackFit::expand, .children = layers};
}

// Builds one scrolling list in three groups split by dividers: the views, the subjects found in
// the events, and the data filters. View rows act on this state, while subject and filter rows go
// straight to the cubit.
Widget CalendarScreenState::drawer(BuildContext& context, const CalendarPageInitial& state) {
  const ui::Color text = newDesignSystemColor(context).textColor;
  auto self = weakHandle(this);
  std::weak_ptr<CalendarPageCubit> cubit = cubit_;
  // Captures by reference because it is called only while drawer() runs. The label is copied into
  // the tap target and not moved, since the text in the same row needs it too.
  auto row = [&](std::string label, Widget lead, std::function<void()> onTap, bool dim = false) -> Widget {
    return viewTapTarget(label, std::move(onTap), Padding{
        .padding = EdgeInsets::symmetric(16, 10),
        .child = Row{.children = {lead, SizedBox{.width = 12},
                                  Expanded{.child = Text{.data = label,
                                                         .style = poppinsMedium14(context).merge({.color = dim ? text.withOpacity(0.4) : text}),
                                                         .maxLines = 1, .overflow = TextOverflow::ellipsis}}}}});
  };
  // A dot that is on is filled; one that is off keeps its coloured border, so the subject or
  // filter can still be recognised by its colour.
  auto dot = [](ui::Color c, bool on) -> Widget {
    return Container{.decoration = BoxDecoration{.color = on ? c : Colors::transparent, .border = Border::all(c, 2),
                                                 .borderRadius = BorderRadius::circular(4)},
                     .width = 16, .height = 16};
  };
  auto divider = [&]() -> Widget { return Container{.color = text.withOpacity(0.12), .height = 1, .margin = EdgeInsets::symmetric(12, 6)}; };
  std::vector<Widget> items{SizedBox{.height = 12}};
  const std::pair<const char*, CalendarView> views[] = {{"Day", CalendarView::day}, {"Week", CalendarView::week}, {"Month", CalendarView::month}};
  // Matched to views by position, so the two arrays must keep the same order and length, and the
  // loop bound of 3 must follow them.
  const char* icons[] = {"day_view.svg", "week_view.svg", "month_view.svg"};
  for (int i = 0; i < 3; ++i) {
    const CalendarView v = views[i].second;
    // An unset view equals none of the three, so no icon is highlighted until the controller has
    // one.
    items.push_back(row(views[i].first, svg(icons[i], 20, controller_.view() == v ? kAccentColor : text), [self, v] {
      if (auto s = self.lock(); s && s->mounted()) s->switchView(v);
    }));
  }
  items.push_back(divider());
  for (const auto& subject : distinctSubjectsInScheduleOrder(state.events)) {
    const bool on = state.subjectShown(subject.name);
    // The name is copied because the list of subjects lives only as long as this loop, while the
    // tap comes later. The name is also the key: the same text decides whether the subject is
    // shown and which filter is toggled.
    const std::string name = subject.name;
    items.push_back(row(name, dot(hexColor(subject.color), on), [cubit, name] {
      if (auto c = cubit.lock()) c->toggleSubjectFilter(name);
    }, !on));
  }
  items.push_back(divider());
  for (const auto& filter : state.dataFilters.filters) {
    // The callback needs its own copy, since the state may have been replaced by the time of the
    // tap. The item is passed on with the state it was drawn with; nothing is flipped here.
    const DataFilterItem item = filter;
    items.push_back(row(filter.title(), dot(ui::Color{filter.color.value}, filter.state), [cubit, item] {
      if (auto c = cubit.lock()) c->setDataFilter(item);
    }, !filter.state));
  }
  return Container{.color = newDesignSystemColor(context).cardColor,
                   .child = SingleChildScrollView{.child = Column{.mainAxisSize = MainAxisSize::min, .crossAxisAlignment = CrossAxisAlignment::stretch, .children = items}}};
}

}  // namespace plannora
