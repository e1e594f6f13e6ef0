// DateRangePicker: an inline date picker with a month page (a grid of days, the week starting
// on `firstDayOfWeek`) and a year page (the twelve months). Tapping the title switches to the
// year page; "‹" and "›" move one month (one year on the year page). It picks one day, or with
// DateRangePickerSelectionMode::range a first and a last day (two taps, in either order).
// On the year page a month opens its month page, or, with `allowViewNavigation` false, is picked
// itself (as its first day).
//
//   DateRangePicker{.view = DateRangePickerView::year, .initialDisplayDate = shown,
//                   .allowViewNavigation = false,
//                   .onSelectionChanged = [&](DateTime first) { show(first); }}
//
// Lifetime: a plain configuration. Threading: UI loop only.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/core/date_time.h"
#include "platform/ui/state.h"

namespace plannora::ui {

enum class DateRangePickerView { month, year };
enum class DateRangePickerSelectionMode { single, range };

class DateRangePickerState;

struct DateRangePicker {
  Key key;
  DateRangePickerView view = DateRangePickerView::month;
  DateRangePickerSelectionMode selectionMode = DateRangePickerSelectionMode::single;
  std::optional<DateTime> initialDisplayDate;  // default: the selection, else today
  std::optional<DateTime> initialSelectedDate;
  std::optional<DateTime> initialRangeStart, initialRangeEnd;
  int firstDayOfWeek = 7;  // 1 = Monday .. 7 = Sunday (0 is taken as Sunday)
  std::string weekdayFormat = "EE";
  std::optional<DateTime> minDate, maxDate;  // whole days, inclusive
  bool allowViewNavigation = true;
  std::function<void(DateTime)> onSelectionChanged;
  std::function<void(DateTime start, DateTime end)> onRangeSelectionChanged;
  using State = DateRangePickerState;
};

class DateRangePickerState : public State<DateRangePicker> {
 public:
  void initState() override;
  Widget build(BuildContext& context) override;
  DateRangePickerView view() const { return view_; }
  DateTime displayMonth() const { return month_; }  // first day of the month shown
  std::optional<DateTime> selected() const { return selected_; }
  std::optional<DateTime> rangeStart() const { return rangeStart_; }
  std::optional<DateTime> rangeEnd() const { return rangeEnd_; }

 private:
  bool allowed(const DateTime& day) const;
  void pickDay(DateTime day);
  void pickMonth(DateTime first);
  Widget monthPage(BuildContext& context);
  Widget yearPage(BuildContext& context);

  DateRangePickerView view_ = DateRangePickerView::month;
  DateTime month_;
  std::optional<DateTime> selected_, rangeStart_, rangeEnd_;
};

}  // namespace plannora::ui
