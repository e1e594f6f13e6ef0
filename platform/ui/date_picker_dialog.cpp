/*
 * Opens the modal date and time dialogs and builds their content. Each show function opens a route
 * whose builder creates the dialog, then returns a task that waits on that route's result. Inside,
 * a tap changes the state's fields through setState, and the next build derives the grid or the
 * clock text from them again. OK pops the route with a copy of the current value and Cancel pops
 * it with none, so the type popped must be the one the show function waits for.
 */
#include "platform/ui/date_picker_dialog.h"

#include <algorithm>
#include <string>

#include "platform/core/date_format.h"
#include "platform/ui/container.h"
#include "platform/ui/dialog.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/media_query.h"
#include "platform/ui/navigator.h"
#include "platform/ui/picker_colours.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"

namespace plannora::ui {

namespace {

// A flat button of the dialogs: the accent (or `colour`) when enabled, muted when not.
Widget textButton(const PickerColours& c, std::string label, std::function<void()> onTap,
                  std::optional<Color> colour = std::nullopt) {
  // A null callback is what makes a button disabled. This has to be read before onTap is moved
  // into the detector below. The disabled state also wins over `colour`, so a disabled button is
  // muted whatever the caller passes.
  bool enabled = onTap != nullptr;
  return Semantics{.label = label,
                   .role = SemanticsRole::button,
                   .enabled = enabled,
                   .child = GestureDetector{.behavior = HitTestBehavior::opaque,
                                            .onTap = std::move(onTap),
                                            .child = Padding{.padding = EdgeInsets::symmetric(12, 8),
                                                             .child = Text{.data = label,
                                                                           .style = {.fontSize = 14,
                                                                                     .fontWeight = FontWeight::w600,
                                                                                     .color = enabled ? colour.value_or(c.accent) : c.muted}}}}};
}

// Pads to two digits for the clock: 5 gives "05" and 12 gives "12". It is meant for values from 0
// to 99.
std::string two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

Task<std::optional<DateTime>> showDatePicker(BuildContext& context, DatePickerOptions options) {
  // The builder holds its own copy of the options, because it can run after this function has
  // returned and its parameter is gone.
  std::shared_ptr<RouteResult> result = openDialog(
      context, {.builder = [options](BuildContext&) -> Widget {
        return Dialog{.borderRadius = BorderRadius::circular(16), .child = DatePickerDialog{.options = options}};
      }});
  // Not a coroutine: the context is used only here, before anything waits.
  return awaitResult<DateTime>(std::move(result));
}

Task<std::optional<TimeOfDay>> showTimePicker(BuildContext& context, TimePickerOptions options) {
  // Stays empty unless the caller asks for a certain clock; the dialog then follows the media
  // settings around it.
  std::optional<MediaQueryData> media;
  if (options.alwaysUse24HourFormat) {
    // The ambient settings are copied and just the clock is replaced, so the rest still reaches
    // the dialog. It is a snapshot taken at opening time.
    media = MediaQuery::of(context);
    media->alwaysUse24HourFormat = *options.alwaysUse24HourFormat;
  }
  std::shared_ptr<RouteResult> result = openDialog(
      context, {.builder = [options, media](BuildContext&) -> Widget {
        Widget dialog = Dialog{.borderRadius = BorderRadius::circular(16),
                               .child = TimePickerDialog{.initialTime = options.initialTime}};
        // The override has to sit above the dialog, since TimePickerDialogState::build looks the
        // clock format up through MediaQuery::of.
        if (media) return MediaQuery{.data = *media, .child = dialog};
        return dialog;
      }});
  return awaitResult<TimeOfDay>(std::move(result));
}

// Sets the starting selection from the options by cutting the dates to whole days and moving the
// initial day into the allowed span. With a span of 10 to 20 May, an initial 25 May becomes 20 May
// and an initial 3 May becomes 10 May.
void DatePickerDialogState::initState() {
  const DatePickerOptions& o = widget().options;
  DateTime first = o.firstDate.dateOnly(), last = o.lastDate.dateOnly();
  DateTime initial = o.initialDate.dateOnly();
  if (initial.isBefore(first)) initial = first;
  if (initial.isAfter(last)) initial = last;
  selected_ = initial;
  // Kept on the first day so that it compares cleanly with the first and last month in build, and
  // so that adding months never starts from a day the target month lacks, such as the 31st.
  month_ = DateTime::local(initial.year(), initial.month(), 1);
}

Widget DatePickerDialogState::build(BuildContext& context) {
  const PickerColours c = PickerColours::of(context);
  const DatePickerOptions& o = widget().options;
  DateTime first = o.firstDate.dateOnly(), last = o.lastDate.dateOnly();
  // The bounds reduced to their months decide whether the arrows are enabled. With a lastDate of
  // 20 May, the forward arrow is disabled once May is shown, as month_ is no longer before 1 May.
  DateTime firstMonth = DateTime::local(first.year(), first.month(), 1);
  DateTime lastMonth = DateTime::local(last.year(), last.month(), 1);
  auto self = weakHandle(this);
  // Makes the arrows' callbacks. They hold a weak handle, so a tap that arrives after the state is
  // gone or unmounted does nothing. Just the month shown changes: the selected day and the heading
  // stay as they were.
  auto moveMonth = [self](int by) -> std::function<void()> {
    return [self, by] {
      if (auto s = self.lock(); s && s->mounted()) s->setState([&] { s->month_ = s->month_.addMonths(by); });
    };
  };

  std::vector<Widget> weeks;
  std::vector<Widget> header;
  // The letters run from Monday, which must agree with how `lead` is computed below.
  for (const char* d : {"M", "T", "W", "T", "F", "S", "S"})
    header.push_back(Expanded{.child = Center{.child = Text{.data = d, .style = {.fontSize = 12, .color = c.muted}}}});
  weeks.push_back(Row{.children = header});
  int days = DateTime::daysInMonth(month_.year(), month_.month());
  // Weekdays count from Monday = 1, so this is the number of blank cells before the 1st. A month
  // starting on a Thursday (4) gets 3 blanks; with 31 days that makes 34 cells, and one more blank
  // fills the fifth row.
  int lead = month_.weekday() - 1;
  std::vector<Widget> cells;
  for (int i = 0; i < lead; ++i) cells.push_back(Expanded{.child = SizedBox{.height = 36}});
  for (int d = 1; d <= days; ++d) {
    DateTime day = DateTime::local(month_.year(), month_.month(), d);
    // Negated comparisons keep both bounds inclusive: a day equal to `first` or `last` can be
    // picked.
    bool enabled = !day.isBefore(first) && !day.isAfter(last);
    // This compares exact moments, not calendar days, so it works only while both values are at
    // midnight.
    bool isSelected = day.isAtSameMomentAs(selected_);
    // Left empty for days out of range, which are still drawn, but muted and without a tap action.
    std::function<void()> onTap;
    if (enabled) {
      onTap = [self, day] {
        if (auto s = self.lock(); s && s->mounted()) s->setState([&] { s->selected_ = day; });
      };
    }
    // The label carries the full date because the visible text is a bare day number, which says
    // nothing about month or year when read aloud.
    cells.push_back(Expanded{.child = Semantics{
                                 .label = DateFormat("MMMM d, y").format(day),
                                 .role = SemanticsRole::button,
                                 .selected = isSelected,
                                 .enabled = enabled,
                                 .child = GestureDetector{
                                     .behavior = HitTestBehavior::opaque,
                                     .onTap = onTap,
                                     .child = Container{
                                         .alignment = Alignment::center(),
                                         .decoration = BoxDecoration{.color = isSelected ? std::optional<Color>(c.accent)
                                                                                         : std::nullopt,
                                                                     .shape = BoxShape::circle},
                                         .height = 36,
                                         .child = Text{.data = std::to_string(d),
                                                       .style = {.fontSize = 13,
                                                                 .color = isSelected ? c.onAccent
                                                                                     : (enabled ? c.text : c.muted)}}}}}});
    // The exchange hands the full week over and leaves `cells` empty for the next one. A month
    // that ends on a Sunday therefore leaves nothing over and gets no extra row.
    if (cells.size() == 7) weeks.push_back(Row{.children = std::exchange(cells, {})});
  }
  // Fills a partial last week to seven cells. The cells share the row's width equally, so a
  // shorter row would not line up with the columns above.
  if (!cells.empty()) {
    while (cells.size() < 7) cells.push_back(Expanded{.child = SizedBox{.height = 36}});
    weeks.push_back(Row{.children = cells});
  }

  // OK returns this copy. It is up to date because a day tap goes through setState, which leads to
  // a new build and a new copy.
  DateTime picked = selected_;
  return Padding{
      .padding = EdgeInsets::all(16),
      .child = Column{
          .mainAxisSize = MainAxisSize::min,
          .crossAxisAlignment = CrossAxisAlignment::stretch,
          .spacing = 8,
          .children = {
              Text{.data = DateFormat("EEE, MMM d").format(selected_),
                   .style = {.fontSize = 22, .fontWeight = FontWeight::w600, .color = c.text}},
              Row{.children = {textButton(c, "\u2039", month_.isAfter(firstMonth) ? moveMonth(-1) : std::function<void()>{}),
                               Expanded{.child = Center{.child = Text{.data = DateFormat("MMMM y").format(month_),
                                                                      .style = {.fontSize = 14,
                                                                                .fontWeight = FontWeight::w600,
                                                                                .color = c.text}}}},
                               textButton(c, "\u203a", month_.isBefore(lastMonth) ? moveMonth(1) : std::function<void()>{})}},
              Column{.mainAxisSize = MainAxisSize::min, .children = std::move(weeks)},
              Row{.mainAxisAlignment = MainAxisAlignment::end,
                  .children = {textButton(c, "Cancel", [this] { Navigator::pop(this->context()); }),
                               textButton(c, "OK", [this, picked] { Navigator::pop(this->context(), picked); })}},
          }}};
}

Widget TimePickerDialogState::build(BuildContext& context) {
  const PickerColours c = PickerColours::of(context);
  const bool use24 = MediaQuery::of(context).alwaysUse24HourFormat;
  auto self = weakHandle(this);
  // Makes a stepper callback for a signed number of minutes; the hour buttons pass 60 or -60. As
  // in the date dialog, the weak handle turns a late tap into a no-op.
  auto step = [self](int minutes) {
    return [self, minutes] {
      auto s = self.lock();
      if (!s || !s->mounted()) return;
      s->setState([&] {
        // Works in minutes of the day and wraps at midnight. The remainder of a negative number is
        // negative in C++, hence the added 1440: 00:00 less an hour is -60, then 1380, which is
        // 23:00. Going up, 23:59 plus a minute is 1440, then 0. Minute steps carry into the hour
        // the same way.
        int total = ((s->time_.hour * 60 + s->time_.minute + minutes) % 1440 + 1440) % 1440;
        s->time_ = TimeOfDay{total / 60, total % 60};
      });
    };
  };
  auto setPm = [self](bool pm) {
    return [self, pm] {
      auto s = self.lock();
      if (!s || !s->mounted()) return;
      // Moves the hour to the chosen half of the day and leaves the minutes alone. 15 becomes 3
      // for AM, 0 becomes 12 for PM, and choosing the half already shown changes nothing.
      s->setState([&] { s->time_.hour = s->time_.hour % 12 + (pm ? 12 : 0); });
    };
  };
  std::string shown;
  if (use24) {
    shown = two(time_.hour) + ":" + two(time_.minute);
  } else {
    // Hours 0 and 12 both read as 12 on this clock: 0:05 is "12:05 AM" and 12:05 is "12:05 PM".
    int h = time_.hour % 12 == 0 ? 12 : time_.hour % 12;
    shown = std::to_string(h) + ":" + two(time_.minute) + (time_.hour < 12 ? " AM" : " PM");
  }
  // These buttons are never disabled, since the time wraps and has no end to run into.
  std::vector<Widget> steppers{textButton(c, "Hour -", step(-60)), textButton(c, "Hour +", step(60)),
                               textButton(c, "Min -", step(-1)), textButton(c, "Min +", step(1))};
  std::vector<Widget> children{
      // As tall as the time: a centre box without a height factor fills the page's column.
      Center{.heightFactor = 1,
             .child = Text{.data = shown, .style = {.fontSize = 40, .fontWeight = FontWeight::w500, .color = c.text}}},
      Row{.mainAxisAlignment = MainAxisAlignment::center, .children = std::move(steppers)}};
  if (!use24) {
    // Colour alone marks the current half here; both buttons keep a callback and stay enabled.
    children.push_back(Row{.mainAxisAlignment = MainAxisAlignment::center,
                           .children = {textButton(c, "AM", setPm(false), time_.hour < 12 ? c.accent : c.muted),
                                        textButton(c, "PM", setPm(true), time_.hour >= 12 ? c.accent : c.muted)}});
  }
  TimeOfDay picked = time_;
  // Added after the optional AM/PM row so that Cancel and OK stay at the bottom on either clock.
  children.push_back(Row{.mainAxisAlignment = MainAxisAlignment::end,
                         .children = {textButton(c, "Cancel", [this] { Navigator::pop(this->context()); }),
                                      textButton(c, "OK", [this, picked] { Navigator::pop(this->context(), picked); })}});
  return Padding{.padding = EdgeInsets::all(16),
                 .child = Column{.mainAxisSize = MainAxisSize::min,
                                 .crossAxisAlignment = CrossAxisAlignment::stretch,
                                 .spacing = 8,
                                 .children = std::move(children)}};
}

}  // namespace plannora::ui
