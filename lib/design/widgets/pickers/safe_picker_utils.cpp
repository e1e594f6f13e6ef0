/*
 * Computes the default end of the date range and runs the platform's date and time dialogs as
 * coroutines. Both public time pickers pass through one private function and differ only in the
 * clock flag they hand it. Each dialog path checks the context before opening and again after the
 * wait, because the widget can be removed while the dialog is up. The callbacks run before the
 * task completes, so an awaiting caller resumes after them.
 */
#include "lib/design/widgets/pickers/safe_picker_utils.h"

#include <algorithm>

#include "platform/ui/date_picker_dialog.h"

namespace plannora {

DateTime SafePickerUtils::defaultLastDate(const DateTime& today) {
  DateTime local = today.toLocal();
  // The month is counted from zero, so dividing by 12 gives the years to add and the remainder
  // gives the month. For 31 August 2025: 7 + 18 = 25, so the year is 2027, the month is 2, and day
  // 31 is cut to 28.
  int months = local.month() - 1 + 18;
  int year = local.year() + months / 12, month = months % 12 + 1;
  return DateTime::local(year, month, std::min(local.day(), DateTime::daysInMonth(year, month)));
}

DateTime SafePickerUtils::onDayOf(const DateTime& base, int hour, int minute) {
  // The day is read in local time: at two hours ahead of UTC, 23:00 UTC on 3 March counts as 4
  // March.
  DateTime local = base.toLocal();
  return DateTime::local(local.year(), local.month(), local.day(), hour, minute);
}

// Kept across waits: the context's tasks end with it (build_context.h).
// NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters)
Task<std::optional<DateTime>> SafePickerUtils::showSafeDatePicker(ui::BuildContext& context,
                                                                  std::optional<DateTime> current, DateTime firstDate,
                                                                  DateTime lastDate, Callback onChanged,
                                                                  Callback onConfirm) {
  if (!context.mounted()) co_return std::nullopt;
  ui::DatePickerOptions options{.initialDate = current.value_or(DateTime::now()),
                                .firstDate = firstDate,
                                .lastDate = lastDate};
  Task<std::optional<DateTime>> dialog = ui::showDatePicker(context, std::move(options));
  std::optional<DateTime> picked = co_await std::move(dialog);
  if (!picked || !context.mounted()) co_return std::nullopt;
  if (onChanged) onChanged(*picked);
  if (onConfirm) onConfirm(*picked);
  co_return picked;
}

// Kept across waits: the context's tasks end with it (build_context.h).
// NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters)
Task<std::optional<DateTime>> SafePickerUtils::showNativeTimePicker(ui::BuildContext& context,
                                                                    std::optional<DateTime> current, bool use24HourFormat,
                                                                    Callback onChanged, Callback onConfirm) {
  if (!context.mounted()) co_return std::nullopt;
  // Fixed before the wait: without a current value, a dialog left open past midnight still yields
  // the day on which it was opened.
  DateTime base = current.value_or(DateTime::now()).toLocal();
  ui::TimePickerOptions options{.initialTime = {base.hour(), base.minute()}, .alwaysUse24HourFormat = use24HourFormat};
  Task<std::optional<ui::TimeOfDay>> dialog = ui::showTimePicker(context, std::move(options));
  std::optional<ui::TimeOfDay> time = co_await std::move(dialog);
  if (!time || !context.mounted()) co_return std::nullopt;
  DateTime picked = onDayOf(base, time->hour, time->minute);
  if (onChanged) onChanged(picked);
  if (onConfirm) onConfirm(picked);
  co_return picked;
}

Task<std::optional<DateTime>> SafePickerUtils::showSafeTime12hPicker(ui::BuildContext& context,
                                                                     std::optional<DateTime> current, Callback onChanged,
                                                                     Callback onConfirm) {
  // Hands on the shared function's task without being a coroutine itself; false selects the
  // 12-hour clock.
  return showNativeTimePicker(context, current, false, std::move(onChanged), std::move(onConfirm));
}

Task<std::optional<DateTime>> SafePickerUtils::showSafeTimePicker(ui::BuildContext& context,
                                                                  std::optional<DateTime> current, Callback onChanged,
                                                                  Callback onConfirm) {
  return showNativeTimePicker(context, current, true, std::move(onChanged), std::move(onConfirm));
}

}  // namespace plannora
