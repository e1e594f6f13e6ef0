/*
 * Runs the inline picker, which switches between a page of days and a page of months. Both pages
 * are drawn from the same state: view_ chooses the page, month_ says which month or year is shown,
 * and the selection and range ends decide what is marked. Taps go through a weak handle to
 * pickDay, pickMonth or a small change of month_ or view_, and setState then brings a new build.
 * The widget's callbacks report finished picks, not paging or the first tap of a range.
 */
#include "platform/ui/date_range_picker.h"

#include <string>
#include <utility>

#include "platform/ui/calendar_dates.h"
#include "platform/ui/calendar_parts.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"
#include "platform/ui/picker_colours.h"

namespace plannora::ui {

namespace {

// Takes the spoken label apart from the visible text, because the arrows show just "‹" or "›",
// which would mean little when read aloud.
Widget button(std::string label, std::string text, std::function<void()> onTap, Color colour, double size = 16) {
  return Semantics{.label = std::move(label),
                   .role = SemanticsRole::button,
                   .child = GestureDetector{.behavior = HitTestBehavior::opaque,
                                            .onTap = std::move(onTap),
                                            .child = Padding{.padding = EdgeInsets::symmetric(12, 8),
                                                             .child = Text{.data = std::move(text),
                                                                           .style = {.fontSize = size,
                                                                                     .fontWeight = FontWeight::w600,
                                                                                     .color = colour}}}}};
}

}  // namespace

// Copies the widget's initial values into the state. From then on the state's own fields are what
// taps change and the pages draw.
void DateRangePickerState::initState() {
  const DateRangePicker& w = widget();
  view_ = w.view;
  // The selection and the range ends are cut to midnight because monthPage compares them with the
  // grid's days by ==, which a time of day would defeat.
  selected_ = w.initialSelectedDate ? std::optional(w.initialSelectedDate->dateOnly()) : std::nullopt;
  if (w.initialRangeStart) rangeStart_ = w.initialRangeStart->dateOnly();
  if (w.initialRangeEnd) rangeEnd_ = w.initialRangeEnd->dateOnly();
  // The month shown comes from the first of these that is set: the display date, the selected day,
  // the range start, and at last the current time.
  DateTime shown = w.initialDisplayDate.value_or(selected_.value_or(rangeStart_.value_or(DateTime::now())));
  // Held on the first day so that paging by months cannot start from a day that a shorter month
  // lacks.
  month_ = DateTime::local(shown.year(), shown.month(), 1);
}

// Both bounds are inclusive and a missing one leaves that side open. Their time of day is dropped,
// so a maxDate of 5 May at 18:00 or at 00:00 admits 5 May alike and shuts out 6 May.
bool DateRangePickerState::allowed(const DateTime& day) const {
  const DateRangePicker& w = widget();
  if (w.minDate && day.isBefore(w.minDate->dateOnly())) return false;
  if (w.maxDate && day.isAfter(w.maxDate->dateOnly())) return false;
  return true;
}

// Handles a tap on a day; monthPage gives a callback just to days that are enabled, so the bounds
// are not checked again here.
void DateRangePickerState::pickDay(DateTime day) {
  const DateRangePicker& w = widget();
  if (w.selectionMode == DateRangePickerSelectionMode::single) {
    setState([&] { selected_ = day; });
    // Called after the state has changed, so a listener that reads selected() gets the new day.
    if (w.onSelectionChanged) w.onSelectionChanged(day);
    return;
  }
  // A range: the first tap starts it, the second ends it (earlier days swap ends).
  if (!rangeStart_ || rangeEnd_) {
    // Reached with no start yet, or with a finished range, so a third tap begins a new one.
    // Clearing the end takes the old band away and makes the next tap the closing one. Nothing is
    // reported yet, as there is just one end.
    setState([&] {
      rangeStart_ = day;
      rangeEnd_.reset();
    });
    return;
  }
  // Puts the ends in order: a start on the 20th followed by a tap on the 12th gives 12 to 20.
  // Tapping the same day twice gives a range of one day with equal ends.
  DateTime start = *rangeStart_, end = day;
  if (end.isBefore(start)) std::swap(start, end);
  setState([&] {
    rangeStart_ = start;
    rangeEnd_ = end;
  });
  if (w.onRangeSelectionChanged) w.onRangeSelectionChanged(start, end);
}

// Handles a tap on the year page. With view navigation the month is merely opened and nothing is
// selected or reported; without it the month itself is the pick, held as its first day, and the
// year page stays up.
void DateRangePickerState::pickMonth(DateTime first) {
  const DateRangePicker& w = widget();
  if (w.allowViewNavigation) {
    setState([&] {
      month_ = first;
      view_ = DateRangePickerView::month;
    });
    return;
  }
  setState([&] {
    month_ = first;
    selected_ = first;
  });
  if (w.onSelectionChanged) w.onSelectionChanged(first);
}

Widget DateRangePickerState::build(BuildContext& context) {
  // Both pages read month_, so the year reached on one carries over to the other.
  return view_ == DateRangePickerView::month ? monthPage(context) : yearPage(context);
}

Widget DateRangePickerState::monthPage(BuildContext& context) {
  const DateRangePicker& w = widget();
  const PickerColours c = PickerColours::of(context);
  auto self = weakHandle(this);
  // Wraps an action for use as a tap callback. The action gets the state locked from the weak
  // handle, which keeps it alive while the action runs; if the state is gone or unmounted, the tap
  // does nothing.
  auto act = [self](std::function<void(DateRangePickerState&)> f) -> std::function<void()> {
    return [self, f] {
      if (auto s = self.lock(); s && s->mounted()) f(*s);
    };
  };
  // Must give at least 42 dates, six full weeks, because the loops below index it from 0 to 41
  // without checking its size.
  std::vector<DateTime> days = calendar::visibleDates(CalendarView::month, month_, w.firstDayOfWeek);
  DateTime today = DateTime::now().dateOnly();

  std::vector<Widget> rows;
  rows.push_back(Row{.children = {
                         button("Previous month", "‹", act([](DateRangePickerState& s) {
                                  // Paging moves just month_, so the selection survives it. The
                                  // arrows do not look at minDate or maxDate; days outside them
                                  // are shown muted instead.
                                  s.setState([&] { s.month_ = s.month_.addMonths(-1); });
                                }),
                                c.text, 20),
                         Expanded{.child = Center{.child = button(
                                                      "Choose year", calendar::format("MMMM yyyy", month_),
                                                      act([](DateRangePickerState& s) {
                                                        s.setState([&] { s.view_ = DateRangePickerView::year; });
                                                      }),
                                                      c.text)}},
                         button("Next month", "›", act([](DateRangePickerState& s) {
                                  s.setState([&] { s.month_ = s.month_.addMonths(1); });
                                }),
                                c.text, 20)}});
  // The names are formatted from the grid's own first seven dates, so the header follows
  // firstDayOfWeek without any shifting here.
  std::vector<Widget> names;
  for (int i = 0; i < 7; ++i)
    names.push_back(Expanded{.child = Center{.child = Text{.data = calendar::format(w.weekdayFormat, days[static_cast<std::size_t>(i)]),
                                                           .style = {.fontSize = 12, .color = c.muted}}}});
  rows.push_back(Row{.children = names});
  // Always six rows, whatever the month needs, so the picker keeps its height when paging.
  for (int week = 0; week < 6; ++week) {
    std::vector<Widget> cells;
    for (int d = 0; d < 7; ++d) {
      DateTime day = days[static_cast<std::size_t>(week * 7 + d)];
      // Comparing month numbers is enough, since a six-week grid reaches just into the
      // neighbouring months, never the same month of another year.
      bool inMonth = day.month() == month_.month();
      // Days of neighbouring months keep their place in the grid but have no number, an empty
      // label and no tap action.
      bool enabled = inMonth && allowed(day);
      // A single selection and the ends of a range are marked alike. The start shows as soon as it
      // is tapped, before there is an end.
      bool isEnd = (selected_ && *selected_ == day) || (rangeStart_ && *rangeStart_ == day) ||
                   (rangeEnd_ && *rangeEnd_ == day);
      // Strictly between the ends and only for a finished range: from the 12th to the 15th the
      // band covers the 13th and 14th, while the ends have their circles.
      bool inBand = rangeStart_ && rangeEnd_ && day.isAfter(*rangeStart_) && day.isBefore(*rangeEnd_);
      // The order matters: an end comes first, then disabled days are muted even when one of them
      // is today, and the accent for today comes after both.
      Color ink = isEnd ? c.onAccent : (enabled ? (day == today ? c.accent : c.text) : c.muted);
      std::optional<BoxDecoration> mark;
      // The filled circle takes precedence, so today loses its outline when it is picked.
      if (isEnd) mark = BoxDecoration{.color = c.accent, .shape = BoxShape::circle};
      else if (day == today && inMonth) mark = BoxDecoration{.border = Border::all(c.accent, 1), .shape = BoxShape::circle};
      Widget number = Container{.alignment = Alignment::center(),
                                .decoration = mark,
                                .width = 34,
                                .height = 34,
                                .child = Text{.data = inMonth ? std::to_string(day.day()) : "",
                                              .style = {.fontSize = 13, .fontWeight = isEnd ? FontWeight::w700 : FontWeight::w400, .color = ink}}};
      // The cell fills its column while the circle is fixed at 34, so the band colours of
      // neighbouring days join into one strip.
      cells.push_back(Expanded{.child = Semantics{
                                   .label = inMonth ? calendar::format("MMMM d, y", day) : "",
                                   .role = SemanticsRole::button,
                                   .selected = isEnd,
                                   .enabled = enabled,
                                   .child = GestureDetector{
                                       .behavior = HitTestBehavior::opaque,
                                       .onTap = enabled ? act([day](DateRangePickerState& s) { s.pickDay(day); })
                                                        : std::function<void()>{},
                                       .child = Container{.alignment = Alignment::center(),
                                                          .color = inBand ? std::optional(c.band) : std::nullopt,
                                                          .height = 38,
                                                          .child = number}}}});
    }
    rows.push_back(Row{.children = cells});
  }
  return Column{.mainAxisSize = MainAxisSize::min, .children = rows};
}

Widget DateRangePickerState::yearPage(BuildContext& context) {
  const PickerColours c = PickerColours::of(context);
  auto self = weakHandle(this);
  // The same guard as in monthPage: a tap that comes after the state is gone is dropped.
  auto act = [self](std::function<void(DateRangePickerState&)> f) -> std::function<void()> {
    return [self, f] {
      if (auto s = self.lock(); s && s->mounted()) f(*s);
    };
  };
  std::vector<Widget> rows;
  rows.push_back(Row{.children = {
                         button("Previous year", "‹", act([](DateRangePickerState& s) {
                                  // Twelve months back changes the year and keeps the month, still
                                  // on its first day.
                                  s.setState([&] { s.month_ = s.month_.addMonths(-12); });
                                }),
                                c.text, 20),
                         Expanded{.child = Center{.child = Text{.data = std::to_string(month_.year()),
                                                                .style = {.fontSize = 16, .fontWeight = FontWeight::w600, .color = c.text}}}},
                         button("Next year", "›", act([](DateRangePickerState& s) {
                                  s.setState([&] { s.month_ = s.month_.addMonths(12); });
                                }),
                                c.text, 20)}});
  // Needs no cut to midnight, as only its year and month are compared below.
  DateTime today = DateTime::now();
  for (int r = 0; r < 4; ++r) {
    std::vector<Widget> cells;
    for (int k = 0; k < 3; ++k) {
      // Row and column give the month number: r = 2 and k = 1 is 2 * 3 + 1 + 1 = 8, August.
      DateTime first = DateTime::local(month_.year(), r * 3 + k + 1, 1);
      // Matches on year and month alone, so a selection on any day of the month marks it.
      bool isSelected = selected_ && selected_->year() == first.year() && selected_->month() == first.month();
      bool isNow = today.year() == first.year() && today.month() == first.month();
      // One month on and one day back finds the last day without a table of lengths: 1 February
      // goes to 1 March, then to 28 or 29 February.
      DateTime last = first.addMonths(1).addDays(-1);
      bool enabled = allowed(last) || allowed(first);
      // The current month has an outline only while it is not selected, as the fill already marks
      // it then. The label adds the year, which the short name in the cell leaves out.
      cells.push_back(Expanded{.child = Semantics{
                                   .label = calendar::format("MMMM y", first),
                                   .role = SemanticsRole::button,
                                   .selected = isSelected,
                                   .enabled = enabled,
                                   .child = GestureDetector{
                                       .behavior = HitTestBehavior::opaque,
                                       .onTap = enabled ? act([first](DateRangePickerState& s) { s.pickMonth(first); })
                                                        : std::function<void()>{},
                                       .child = Container{
                                           .alignment = Alignment::center(),
                                           .decoration = BoxDecoration{.color = isSelected ? std::optional(c.accent) : std::nullopt,
                                                                       .border = isNow && !isSelected ? std::optional(Border::all(c.accent, 1))
                                                                                                      : std::nullopt,
                                                                       .borderRadius = BorderRadius::circular(18)},
                                           .height = 40,
                                           .margin = EdgeInsets::all(6),
                                           .child = Text{.data = calendar::format("MMM", first),
                                                         .style = {.fontSize = 14,
                                                                   .fontWeight = FontWeight::w500,
                                                                   .color = isSelected ? c.onAccent : (enabled ? c.text : c.muted)}}}}}});
    }
    rows.push_back(Row{.children = cells});
  }
  return Column{.mainAxisSize = MainAxisSize::min, .children = rows};
}

}  // namespace plannora::ui
