// The platform's date and time dialogs.
//
// showDatePicker: a month grid from which one day between firstDate and lastDate (whole
// days, inclusive) is picked; "OK" completes with it at midnight, "Cancel" or the barrier
// with nothing. showTimePicker: hours and minutes set with steppers, shown on a 24-hour clock
// when the ambient MediaQuery says alwaysUse24HourFormat and on a 12-hour clock with AM/PM
// otherwise; "OK" completes with the time of day.
//
//   std::optional<DateTime> day = co_await showDatePicker(context, {.initialDate = today,
//       .firstDate = today, .lastDate = today.addMonths(18)});
//
// Threading: UI loop only; await from a task owned by the context's state (State::launch),
// so it never resumes after the context went.
#pragma once

#include <optional>

#include "platform/core/date_time.h"
#include "platform/core/task.h"
#include "platform/ui/state.h"

namespace plannora::ui {

struct TimeOfDay {
  int hour = 0;  // 0..23
  int minute = 0;
  bool operator==(const TimeOfDay&) const = default;
};

struct DatePickerOptions {
  DateTime initialDate;
  DateTime firstDate;
  DateTime lastDate;
};

struct TimePickerOptions {
  TimeOfDay initialTime;
  // Wraps the dialog in the ambient media settings with this clock, when given.
  std::optional<bool> alwaysUse24HourFormat;
};

Task<std::optional<DateTime>> showDatePicker(BuildContext& context, DatePickerOptions options);
Task<std::optional<TimeOfDay>> showTimePicker(BuildContext& context, TimePickerOptions options);

// The dialogs' content (the tester finds open dialogs by these types).
class DatePickerDialogState;
struct DatePickerDialog {
  Key key;
  DatePickerOptions options;
  using State = DatePickerDialogState;
};
class DatePickerDialogState : public State<DatePickerDialog> {
 public:
  void initState() override;
  Widget build(BuildContext& context) override;
  const DateTime& selected() const { return selected_; }
  const DateTime& month() const { return month_; }

 private:
  DateTime selected_, month_;  // both at midnight; month_ on its first day
};

class TimePickerDialogState;
struct TimePickerDialog {
  Key key;
  TimeOfDay initialTime;
  using State = TimePickerDialogState;
};
class TimePickerDialogState : public State<TimePickerDialog> {
 public:
  void initState() override { time_ = widget().initialTime; }
  Widget build(BuildContext& context) override;
  const TimeOfDay& time() const { return time_; }

 private:
  TimeOfDay time_;
};

}  // namespace plannora::ui
